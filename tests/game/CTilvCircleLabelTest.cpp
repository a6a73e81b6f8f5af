/*
 * Checks the texts a circle can carry: stage name, key digit, enemy question, menu label and
 * caption. Each test labels fresh circles in the base fixture's scene and reads the label back for
 * its text, font, scale, anchor and colour. The main label comes from getButtonLabel(), while the
 * caption is kept apart under getSubLabel(). The caption test also steps the clock, because the
 * slides fade that text in and out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/FontCache.h"
#include "engine/scene/Label.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

namespace {

class CircleLabelTest : public CircleSceneTestBase {
protected:
    // The disc counts for the enlarged enemy question, whose scale is limited by the room on it.
    // The menu label test builds its own circles without one.
    CTilvCircle* addCircle() {
        auto* circle = CTilvCircle::create(eng::Vec2(160, 300));
        circle->setSprite(false, 0.8f);
        scene->addChild(circle);
        return circle;
    }
    // Fonts are compared by address: the cache has to return the same object for the same file
    // name, so equal pointers mean the same font file.
    static eng::BMFont* font(const char* file) {
        return eng::FontCache::getInstance().getFont(file);
    }
};

TEST_F(CircleLabelTest, StageNamesCountFourStagesPerRow) {
    // Stages count from zero: the row is stage / 4 + 1 and the place stage % 4 + 1. Stage 23 gives
    // 5 + 1 and 3 + 1, hence "6-4".
    const std::pair<int, std::string> cases[] = {
        {0, "1-1"}, {3, "1-4"}, {4, "2-1"}, {5, "2-2"}, {23, "6-4"}};
    for (const auto& [stage, name] : cases) {
        auto* circle = addCircle();
        circle->setStageNameLabel(stage, 0.8f, eng::Color3B(10, 20, 30));
        auto* label = circle->getButtonLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), name);
        EXPECT_EQ(label->getFont(), font(CTilvCircle::kMenuFont));
        EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
        EXPECT_EQ(label->getColor(), eng::Color3B(10, 20, 30));
    }
}

TEST_F(CircleLabelTest, KeyDigitIsRaisedAndGrowsWithTheSizeUpSetting) {
    for (const bool sizeUp : {false, true}) {
        // Set before the circle is built, so each pass labels a fresh circle under its own
        // setting.
        CTilvSaveData::GetInstance().setNumberSizeupEnable(sizeUp);
        auto* circle = addCircle();
        // In this form the two numbers after the digit are the anchor, not a scale; the scale is
        // 1.0, or 1.5 with the setting on.
        circle->setPushButtonLabel(7, 0.5f, 0.4f);
        auto* label = circle->getButtonLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "7");
        EXPECT_EQ(label->getFont(), font(CTilvCircle::kMenuFont));
        EXPECT_FLOAT_EQ(label->getScale(), sizeUp ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(label->getVertexZ(), 5.0f);
        EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.4f));
        EXPECT_EQ(label->getColor(), eng::Color3B::white());
        EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::LEFT);
    }
    auto* flat = addCircle();
    // The long form with false as its last argument leaves the label flat at vertex Z 0. The text
    // keeps the minus sign.
    flat->setPushButtonLabel(-12, 2.0f, eng::Color3B(1, 2, 3), 0, 0, false);
    EXPECT_EQ(flat->getButtonLabel()->getString(), "-12");
    EXPECT_FLOAT_EQ(flat->getButtonLabel()->getVertexZ(), 0.0f);
}

TEST_F(CircleLabelTest, EnemyQuestionIsPlainCentredRaisedAndSizedBySetting) {
    for (const bool sizeUp : {false, true}) {
        CTilvSaveData::GetInstance().setNumberSizeupEnable(sizeUp);
        auto* circle = addCircle();
        circle->setEnemyLabel("12\n+ 7", eng::Color3B(255, 215, 0));
        auto* label = circle->getButtonLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFont(), font(CTilvCircle::kQuestionFont));
        // The enlarged scale depends on how the text fits, so a range is checked here and an exact
        // value just for the plain size.
        if (sizeUp) {
            // Larger, as far as the disc leaves room (the layout test measures the room).
            EXPECT_GT(label->getScale(), 0.5f);
            EXPECT_LT(label->getScale(), 0.8f);
        } else {
            EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
        }
        EXPECT_FLOAT_EQ(label->getVertexZ(), 5.0f);
        EXPECT_EQ(label->getPosition(), eng::Vec2());
        EXPECT_EQ(label->getColor(), eng::Color3B(255, 215, 0));
        EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::CENTER);
        EXPECT_FALSE(label->isOutlineEnabled());
        EXPECT_EQ(label->getLineCount(), 2);
    }
}

TEST_F(CircleLabelTest, MenuLabelHangsFromTheCentreAndMakesTheCircleUntappable) {
    for (const bool menuFont : {true, false}) {
        auto* circle = CTilvCircle::create(eng::Vec2(10, 400));
        scene->addChild(circle);
        auto* label = circle->setMenuLabel("K", 1.5f, menuFont);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(circle->getButtonLabel(), label);
        // Setting a menu label also raises noHit, without a separate call.
        EXPECT_TRUE(circle->noHit);
        // Anchor (0, 1) puts the label's top left corner on the circle's centre, so the text runs
        // to the right and down.
        EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0, 1));
        EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
        EXPECT_EQ(label->getFont(),
                  font(menuFont ? CTilvCircle::kMenuFont : CTilvCircle::kQuestionFont));
    }
}

TEST_F(CircleLabelTest, CaptionStartsInvisibleAndFadesWithTheSlides) {
    auto* circle = addCircle();
    circle->setSubLabel("Practice", 2.0f, 96, 45, 15);
    auto* caption = circle->getSubLabel();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getTag(), CTilvCircle::kTagSubLabel);
    EXPECT_EQ(caption->getPosition(), eng::Vec2(0, -90));
    EXPECT_FLOAT_EQ(caption->getScale(), 2.0f);
    EXPECT_EQ(caption->getOpacity(), 0);
    EXPECT_TRUE(caption->isOutlineEnabled());
    EXPECT_EQ(caption->getDimensions(), eng::Size(96, 45));
    EXPECT_EQ(caption->getHorizontalAlignment(), eng::TextHAlignment::CENTER);
    EXPECT_EQ(caption->getVerticalAlignment(), eng::TextVAlignment::TOP);
    EXPECT_EQ(circle->getButtonLabel(), nullptr) << "a caption is not the main label";

    // It fades in half a second after the slide's delay (a quarter in a tutorial).
    for (const bool tutorial : {false, true}) {
        // The lambda copies the flag, so it stays valid for as long as the hook is set.
        CTilvCircle::hooks().tutorialRunning = [tutorial] { return tutorial; };
        caption->setOpacity(0);
        circle->setSlideInAction(0.2f);
        // With a slide delay of 0.2 s the fade starts at 0.7 s, or at 0.45 s in a tutorial, and
        // takes one second.
        const float start = 0.2f + (tutorial ? 0.25f : 0.5f);
        startClock();
        runUntil(start);
        EXPECT_EQ(caption->getOpacity(), 0);
        runUntil(start + 0.5f);
        // Halfway through, the opacity is about 127; the bounds leave room for the frame steps.
        EXPECT_GT(caption->getOpacity(), 100);
        EXPECT_LT(caption->getOpacity(), 155);
        runUntil(start + 1.0f);
        EXPECT_EQ(caption->getOpacity(), 255);
    }
    // The hooks are static and outlast this circle, so the lambda is taken out again.
    CTilvCircle::hooks().tutorialRunning = nullptr;
    // The slide out adds no wait of its own: the fade starts right at the 0.3 s delay and ends at
    // 1.3 s.
    circle->setSlideOutAction(0.3f, false);
    startClock();
    runUntil(0.3f);
    EXPECT_EQ(caption->getOpacity(), 255);
    runUntil(1.3f);
    EXPECT_EQ(caption->getOpacity(), 0);
}

}  // namespace
