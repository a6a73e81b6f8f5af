// Where the play screen's displays land: the timer's digits between the clock and the pause key,
// a long score clear of the clock, the pause key on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/resources/BMFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvScore.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

// The design size in points. The boxes below are in world space, so these are the right and top
// edges of the screen.
constexpr float kWidth = 320.0f;
constexpr float kHeight = 568.0f;

// An upright box with y pointing up; x0 and y0 must be the smaller values. The comparisons are
// strict, so boxes that merely touch do not overlap: x 0..10 and x 10..20 are clear of each other.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string describe(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.1f..%.1f y %.1f..%.1f", b.x0, b.x1, b.y0, b.y1);
    return text;
}

// Converts two opposite corners and sorts them, so a flipped node still gives an ordered box. It
// fits nodes that are not rotated; a rotated one would need all four corners.
Box worldBox(const eng::Node* node, float x0, float y0, float x1, float y1) {
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(x0, y0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(x1, y1));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Covers the node's own content size and not its children. Scales are read at the time of the
// call, so a box taken before a setScale is out of date.
Box contentBox(const eng::Node* node) {
    return worldBox(node, 0.0f, 0.0f, node->getContentSize().width, node->getContentSize().height);
}

// The inked box of every character of a one-line label, in world space, from the font's
// glyph records: where the label draws each glyph, advancing from its left edge.
std::vector<Box> glyphBoxes(const eng::Label* label) {
    const eng::BMFont* font = label->getFont();
    // Glyph records are in font pixels and the node is in points. With a content scale of 2, an
    // offset of 6 pixels becomes 3 points. The pen stays in pixels and is converted once for each
    // box.
    const float toPoints = 1.0f / font->getContentScale();
    const float top = label->getContentSize().height;
    std::vector<Box> boxes;
    float pen = 0.0f;
    uint32_t previous = 0;
    for (const char32_t c : eng::Utf8::decode(label->getString())) {
        const eng::BMFont::Glyph* g = font->getGlyph(static_cast<uint32_t>(c));
        // A character the font lacks gives no box, moves the pen nowhere and takes no part in
        // kerning. The result can therefore be shorter than the text.
        if (g == nullptr) {
            continue;
        }
        // Kerning belongs to a pair, so the first character has none; 0 marks that nothing came
        // before.
        if (previous != 0) {
            pen += static_cast<float>(font->getKerning(previous, static_cast<uint32_t>(c)));
        }
        const float x0 = (pen + static_cast<float>(g->xOffset)) * toPoints;
        // yOffset counts down from the top of the line while y points up. With a top of 20, an
        // offset of 4 and a height of 10 at scale 1, the ink spans y 6 to 16.
        const float y1 = top - static_cast<float>(g->yOffset) * toPoints;
        boxes.push_back(worldBox(label, x0, y1 - static_cast<float>(g->height) * toPoints,
                                 x0 + static_cast<float>(g->width) * toPoints, y1));
        // The advance includes the space after the glyph, so it can differ from the inked width.
        pen += static_cast<float>(g->xAdvance);
        previous = static_cast<uint32_t>(c);
    }
    return boxes;
}

class PlayScreenLayoutTest : public PlayfieldTestBase {
protected:
    // The display layer joins the scene before the timer and the score are set up. timer() and
    // score() find their nodes in it by tag, so they are of use only after this.
    void SetUp() override {
        PlayfieldTestBase::SetUp();
        scene->addChild(GM::GetInstance().m_displayLayer.get(), 110);
        CTilvGameTimer::GetInstance().init();
        CTilvScore::GetInstance().init();
    }
    eng::Node* timer() const {
        return GM::GetInstance().m_displayLayer->getChildByTag(GM::kTagTimer);
    }
    eng::Node* score() const {
        return GM::GetInstance().m_displayLayer->getChildByTag(GM::kTagScore);
    }
    // The pause key's disc at the top of its pulse, which the ring beating with it matches.
    static Box pauseKeyAtLargest(float pulseScale) {
        // The radius is half the sprite's width times the pulse and the key's own scale: a disc 60
        // wide at pulse 1.1 and scale 1 reaches 33 from its centre. The key's position is taken as
        // a world position, which holds while its parents are neither moved nor scaled.
        const CTilvCircle* key =
            CTilvInputNumber::GetInstance().getNode(CTilvInputNumber::kPauseKey);
        const float r =
            key->getSprite()->getContentSize().width / 2.0f * pulseScale * key->getScale();
        const eng::Vec2 at = key->getPosition();
        return {at.x - r, at.y - r, at.x + r, at.y + r};
    }
};

TEST_F(PlayScreenLayoutTest, ThePauseKeyStaysOnTheScreenThroughItsPulse) {
    struct Case {
        bool largerKeys;
        float pulseScale;  // the largest the disc or ring grows: the ring starts at 1.0
    };
    for (const Case c : {Case{false, 1.1f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.largerKeys ? "larger keys" : "usual keys");
        CTilvSaveData::GetInstance().setNumberCircleSizeupEnable(c.largerKeys);
        rebuildKeys(true);
        // Looked up after the rebuild, so that it is the key made with the current setting.
        const CTilvCircle* key =
            CTilvInputNumber::GetInstance().getNode(CTilvInputNumber::kPauseKey);
        // Measured on the drawn disc and ring over two whole beats.
        Box largest = contentBox(key->getSprite());
        for (int i = 0; i < 240; ++i) {
            frames(1);
            // The ring is looked up by tag on every frame and may be absent, hence the null check.
            // The casts give both entries one type, which the braced list needs.
            for (const eng::Node* part : {static_cast<const eng::Node*>(key->getSprite()),
                                          static_cast<const eng::Node*>(key->getChildByTag(602))}) {
                if (part != nullptr) {
                    const Box b = contentBox(part);
                    // Keeps the union of all boxes seen, so the extremes remain even if the frame
                    // that reached them has passed.
                    largest = {std::min(largest.x0, b.x0), std::min(largest.y0, b.y0),
                               std::max(largest.x1, b.x1), std::max(largest.y1, b.y1)};
                }
            }
        }
        EXPECT_GE(largest.x0, 0.0f) << describe(largest);
        EXPECT_GE(largest.y0, 0.0f) << describe(largest);
        // The right and top edges get a thousandth of a point for float rounding.
        EXPECT_LE(largest.x1, kWidth + 1e-3f) << describe(largest);
        EXPECT_LE(largest.y1, kHeight + 1e-3f) << describe(largest);
        const Box predicted = pauseKeyAtLargest(c.pulseScale);
        // Without this the test could pass on a key that never grew. It also backs
        // pauseKeyAtLargest, which the timer test below relies on instead of animating the key.
        EXPECT_NEAR(largest.x1, predicted.x1, 0.5f) << "the pulse was seen at its top";
    }
}

TEST_F(PlayScreenLayoutTest, TimerDigitsKeepClearOfTheClockAndThePauseKeyThroughThePulse) {
    CTilvGameTimer& clock = CTilvGameTimer::GetInstance();
    const Box pauseKey = pauseKeyAtLargest(1.1f);
    for (int seconds = 0; seconds <= 60; ++seconds) {
        // Half a second past the whole number keeps rounding errors from tipping the display over:
        // 7.5 has to read 007.
        clock.m_time = static_cast<float>(seconds) + 0.5f;
        // No real time is -1, so the shown number counts as out of date, and an update of 0
        // seconds can refresh it without moving the clock.
        clock.m_displayTime = -1.0f;
        clock.update(0.0f);
        // Only the current number counts; the one it replaced grows away as it fades.
        eng::Node* display = timer();
        // Walks a copy of the list, because removeChild changes the original during the loop.
        for (eng::Node* child : std::vector<eng::Node*>(display->getChildren())) {
            if (child->getTag() == CTilvGameTimer::kTagLabelLeaving &&
                dynamic_cast<eng::Label*>(child) != nullptr) {
                display->removeChild(child);
            }
        }
        const auto* label =
            dynamic_cast<eng::Label*>(display->getChildByTag(CTilvGameTimer::kTagLabel));
        ASSERT_NE(label, nullptr);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%03d", seconds);
        ASSERT_EQ(label->getString(), expected);
        // The smallest, middle and largest scale of the timer's pulse. Digits and clock scale
        // together, so both are measured anew each time, while the pause key stays at its largest,
        // the worst case.
        for (const float pulse : {0.9f, 1.0f, 1.1f}) {
            display->setScale(pulse);
            const Box icon = contentBox(display->getChildByTag(CTilvGameTimer::kTagIcon));
            for (const Box& glyph : glyphBoxes(label)) {
                EXPECT_FALSE(glyph.overlaps(icon))
                    << expected << " at " << pulse << ": " << describe(glyph) << " on the clock "
                    << describe(icon);
                EXPECT_FALSE(glyph.overlaps(pauseKey))
                    << expected << " at " << pulse << ": " << describe(glyph)
                    << " under the pause key " << describe(pauseKey);
            }
        }
        // Back to normal, so the next number does not start from the last pulse.
        display->setScale(1.0f);
    }
}

TEST_F(PlayScreenLayoutTest, ASixDigitScoreStaysClearOfThePulsingClock) {
    CTilvScore& points = CTilvScore::GetInstance();
    eng::Node* display = score();
    // The old label goes first, so the lookup by tag below finds the new one.
    display->removeChildByTag(CTilvScore::kTagLabel);
    points.setLabel(display, 888888);
    const auto* label = dynamic_cast<eng::Label*>(display->getChildByTag(CTilvScore::kTagLabel));
    ASSERT_NE(label, nullptr);
    // The clock is at the top of its pulse, where it reaches furthest towards the score.
    timer()->setScale(1.1f);
    const Box icon = contentBox(timer()->getChildByTag(CTilvGameTimer::kTagIcon));
    const std::vector<Box> glyphs = glyphBoxes(label);
    // glyphBoxes leaves out characters without a glyph, so an empty list would let the loop below
    // pass unnoticed.
    ASSERT_EQ(glyphs.size(), 6u);
    for (const Box& glyph : glyphs) {
        EXPECT_FALSE(glyph.overlaps(icon)) << describe(glyph) << " on the clock " << describe(icon);
        EXPECT_GE(glyph.x0, 0.0f);
    }
}

TEST_F(PlayScreenLayoutTest, AQuestionStaysInsideItsDiscAndTheScreen) {
    struct Case {
        bool largerDigits;
        bool largerEnemies;
        float pulseLow;  // the disc's smallest scale in its pulse with that setting
    };
    const Case cases[] = {
        {false, false, 0.9f}, {true, false, 0.9f}, {true, true, 0.8f}, {false, true, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.largerDigits ? "larger digits" : "usual digits") +
                     (c.largerEnemies ? ", larger enemies" : ", usual enemies"));
        CTilvSaveData& save = CTilvSaveData::GetInstance();
        // Both settings are in place before the enemy is created, so it is built with them.
        save.setNumberSizeupEnable(c.largerDigits);
        save.setEnemyCircleSizeupEnable(c.largerEnemies);
        // The widest question, in the leftmost entry column.
        CTilvEnemy* enemy = CTilvEnemy::create(eng::Vec2(0.1f * kWidth, 400.0f), 0, 26.0f);
        GM::GetInstance().m_enemyLayer->addChild(enemy);
        // Taken away first, so that getButtonLabel returns the label made from the text below.
        enemy->removeChildByTag(CTilvCircle::kTagButtonLabel);
        enemy->setEnemyLabel(" 99\n×99", eng::Color3B::white());
        const eng::Label* label = enemy->getButtonLabel();
        ASSERT_NE(label, nullptr);
        if (c.largerDigits) {
            // Keeps the fit from being won by shrinking the larger digits back to the usual 0.5.
            EXPECT_GT(label->getScale(), 0.5f) << "still larger than usual";
        }
        const Box text = contentBox(label);
        // The disc at the smallest point of its pulse, so the text has to fit at the tightest
        // moment.
        const float radius =
            enemy->getSprite()->getContentSize().width / 2.0f * c.pulseLow * enemy->getScale();
        const eng::Vec2 centre = enemy->getWorldPosition();
        // A disc is convex, so a box whose four corners lie inside it lies inside it whole.
        for (const eng::Vec2 corner : {eng::Vec2(text.x0, text.y0), eng::Vec2(text.x1, text.y0),
                                       eng::Vec2(text.x0, text.y1), eng::Vec2(text.x1, text.y1)}) {
            EXPECT_LE(std::hypot(corner.x - centre.x, corner.y - centre.y), radius + 1e-3f)
                << describe(text) << " leaves the disc of radius " << radius;
        }
        // The column is the leftmost one, so the left edge is the side the text could cross.
        EXPECT_GE(text.x0, 0.0f) << describe(text);
        // Each case starts without the enemy of the one before.
        enemy->removeFromParent();
    }
}

}  // namespace
