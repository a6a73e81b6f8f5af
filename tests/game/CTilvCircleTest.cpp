/*
 * Pins down how a circle behaves: defaults, hit box, badges, slides, taps, breaks, approaches,
 * pulses and the cues they play. Most tests put a circle into a layer under the scene, start an
 * animation, restart the clock and step to chosen times. There they check position, scale and
 * opacity, and look actions up by tag to see what is still running. Some effects are children of
 * the circle, others go to its parent or the scene, so the helpers count the children of one given
 * node. The sound fixture at the end adds the cue sheet on a loopback device.
 */
#include "game/widgets/CTilvCircle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Speed.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/BlendFunc.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

namespace {

// The expected slide distances are worked out from this height, so it has to agree with the area
// the base fixture sets up.
constexpr float kWindowHeight = 568.0f;
constexpr float kDiscSize = 64.0f;  // content size of both discs, points

// Looks at direct children, which keeps bursts on the circle, in the layer and in the scene apart.
// The cast gives null for other kinds of node, which adds 0.
int countParticles(const eng::Node* parent) {
    int count = 0;
    for (const eng::Node* child : parent->getChildren()) {
        count += dynamic_cast<const eng::ParticleSystem*>(child) != nullptr;
    }
    return count;
}

// A circle's own disc is additive too, so a circle with a disc yields one sprite before any effect
// is added.
std::vector<eng::Sprite*> additiveSprites(const eng::Node* parent) {
    std::vector<eng::Sprite*> found;
    for (eng::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getBlendFunc() == eng::BlendFunc::additive()) {
            found.push_back(sprite);
        }
    }
    return found;
}

// Puts one layer between the scene and the circles, so that effects handed to the parent can be
// told from those handed to the scene.
class CircleTest : public CircleSceneTestBase {
protected:
    // A key-like circle in a layer of the scene: bright disc at sprite scale 0.8.
    CTilvCircle* addCircle(eng::Vec2 position, bool withDisc = true) {
        auto* circle = CTilvCircle::create(position);
        // Without a disc a circle has no size of its own: slides then measure by the window
        // height, and hit tests, breathing and the target effect do nothing.
        if (withDisc) {
            circle->setSprite(false, 0.8f);
        }
        layer->addChild(circle);
        return circle;
    }
    void SetUp() override {
        CircleSceneTestBase::SetUp();
        layer = eng::Node::create();
        scene->addChild(layer);
    }
    // The scene holds the layer as its child; this pointer is borrowed and valid while the scene
    // lives.
    eng::Node* layer = nullptr;
};

TEST_F(CircleTest, CreateSetsEveryDefaultAndTheDiscIsAnAdditiveGlow) {
    auto* circle = CTilvCircle::create(eng::Vec2(10, 20));
    EXPECT_EQ(circle->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(circle->getChildrenCount(), 0u);
    EXPECT_FALSE(circle->discVariant);
    EXPECT_FALSE(circle->locked);
    EXPECT_FLOAT_EQ(circle->baseScale, 1.0f);
    EXPECT_FALSE(circle->noHit);
    EXPECT_FALSE(circle->slideLocked);
    EXPECT_FLOAT_EQ(circle->slideDelay, 0.0f);
    EXPECT_EQ(circle->tapHomePosition, eng::Vec2());
    EXPECT_EQ(circle->getSprite(), nullptr);

    circle->setSprite(true, 0.8f);
    auto* disc = circle->getSprite();
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(circle->discVariant);
    EXPECT_EQ(disc->getTag(), CTilvCircle::kTagSprite);
    EXPECT_FLOAT_EQ(disc->getScale(), 0.8f);
    EXPECT_EQ(disc->getBlendFunc(), eng::BlendFunc::additive());
    EXPECT_EQ(disc->getTexture(), eng::TextureCache::getInstance().addImage("light_circle01.png"));
    EXPECT_EQ(disc->getContentSize(), eng::Size(kDiscSize, kDiscSize));

    circle->setScale(1.2f);
    // The scale is also kept in baseScale, which is what a tap returns to after its swell.
    EXPECT_FLOAT_EQ(circle->baseScale, 1.2f);
    EXPECT_FLOAT_EQ(circle->getScaleY(), 1.2f);

    // A file name written as a literal takes the file form, not the variant form.
    auto* named = addCircle(eng::Vec2(50, 50), false);
    // A literal converts to bool more readily than to a string class, so without a form taking a
    // character pointer this call would silently choose the disc. The icon's texture and the unset
    // discVariant show which form ran.
    eng::Sprite* icon = named->setSprite("icon_play.png", 0.5f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), eng::TextureCache::getInstance().addImage("icon_play.png"));
    EXPECT_FALSE(named->discVariant);
}

TEST_F(CircleTest, HitBoxIsTheUnscaledDiscTimesTheFactor) {
    auto* bare = addCircle(eng::Vec2(100, 100), false);
    // With no disc there is nothing to measure, so even the exact centre misses.
    EXPECT_FALSE(bare->isHit(eng::Vec2(100, 100), 1.2f));

    auto* circle = addCircle(eng::Vec2(100, 100));
    circle->setScale(3.0f);  // neither the node's nor the disc's scale counts
    struct Case {
        eng::Vec2 point;
        float factor;
        bool hit;
    };
    // The area is a square with its edge included: (132, 132) at factor 1.0 is exactly the corner
    // 100 + 32 and hits. (138, 138) at 1.2 hits as well, though it is about 54 points from the
    // centre. At factor 0 the box shrinks to the centre point.
    const Case cases[] = {
        // Half-widths: 38.4 at 1.2 and 32 at 1.0 for the 64-point disc.
        {{100, 100}, 1.2f, true},     {{138, 138}, 1.2f, true},    {{62, 62}, 1.2f, true},
        {{138.5f, 100}, 1.2f, false}, {{100, 61.5f}, 1.2f, false}, {{132, 132}, 1.0f, true},
        {{133, 100}, 1.0f, false},    {{100, 100}, 0.0f, true},    {{101, 100}, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circle->isHit(c.point, c.factor), c.hit)
            << c.point.x << "," << c.point.y << " x" << c.factor;
    }
    circle->setVisible(false);  // hidden circles still take touches
    EXPECT_TRUE(circle->isHit(eng::Vec2(100, 100), 1.0f));
}

TEST_F(CircleTest, SetVisibleOnlyChangesDiscAndLabelOpacity) {
    auto* circle = addCircle(eng::Vec2(100, 100));
    circle->setPushButtonLabel(7, 0.5f, 0.4f);
    auto* icon = circle->setChildSprite("icon_private.png");
    circle->setVisible(false);
    // The node itself stays visible, so children other than the disc and the main label are still
    // drawn, as the icon's opacity shows.
    EXPECT_TRUE(circle->isVisible());
    EXPECT_EQ(circle->getSprite()->getOpacity(), 0);
    EXPECT_EQ(circle->getButtonLabel()->getOpacity(), 0);
    EXPECT_EQ(icon->getOpacity(), 255);
    circle->setVisible(true);
    EXPECT_EQ(circle->getSprite()->getOpacity(), 255);
    EXPECT_EQ(circle->getButtonLabel()->getOpacity(), 255);
}

TEST_F(CircleTest, IconsAndBadgesSitWhereTheyBelong) {
    auto* circle = addCircle(eng::Vec2(100, 100));
    auto* icon = circle->setChildSprite("icon_private.png");
    EXPECT_EQ(icon->getTag(), CTilvCircle::kTagChildSprite);
    EXPECT_EQ(icon->getPosition(), eng::Vec2());
    EXPECT_FLOAT_EQ(icon->getScale(), 0.7f);
    auto* lock = circle->setLockSprite();
    // The lock sits 16 points right of and below the centre, the badge 16 points left of and below
    // it, so both fit on one circle.
    EXPECT_EQ(lock->getPosition(), eng::Vec2(16, -16));
    EXPECT_FLOAT_EQ(lock->getScale(), 0.9f);
    EXPECT_EQ(lock->getOpacity(), 192);
    EXPECT_EQ(lock->getTexture(), eng::TextureCache::getInstance().addImage("icon_private.png"));
    auto* badge = circle->setNewBadgeSprite();
    EXPECT_EQ(badge->getPosition(), eng::Vec2(-16, -16));
    EXPECT_EQ(badge->getOpacity(), 192);
    // Icon and badge share one tag, so a lookup by that tag cannot tell them apart on a circle
    // that has both.
    EXPECT_EQ(badge->getTag(), CTilvCircle::kTagChildSprite);

    circle->setShain();
    ASSERT_EQ(countParticles(circle), 1);
    EXPECT_EQ(circle->getChildren().back()->getLocalZOrder(), 1) << "drawn over the disc";
}

TEST_F(CircleTest, BreathingRunsOnTheDiscUntilStoppedByItsTag) {
    auto* bare = addCircle(eng::Vec2(100, 100), false);
    bare->setFadeAction(64, 255);
    // The breathing belongs to the disc; with no disc, nothing is started on the circle in its
    // place.
    EXPECT_EQ(bare->getNumberOfRunningActions(), 0u);

    auto* circle = addCircle(eng::Vec2(100, 100));
    auto* disc = circle->getSprite();
    circle->setFadeAction(64, 255);
    EXPECT_NE(disc->getActionByTag(CTilvCircle::kActionTagFade), nullptr);
    startClock();
    // Each leg takes one second: down to 64, up to 255, down to 64 again at three seconds, so the
    // pair of fades repeats until it is stopped.
    runUntil(1.0f);
    EXPECT_EQ(disc->getOpacity(), 64);
    runUntil(2.0f);
    EXPECT_EQ(disc->getOpacity(), 255);
    runUntil(3.0f);
    EXPECT_EQ(disc->getOpacity(), 64);
    circle->stopFadeAction();
    EXPECT_EQ(disc->getActionByTag(CTilvCircle::kActionTagFade), nullptr);
}

TEST_F(CircleTest, SlideLockedCircleIgnoresSlides) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    // The lock has to hold before a slide is asked for, because a slide moves the circle to its
    // starting height at once.
    circle->slideLocked = true;
    circle->setSlideAction(700, 100, 0, true, true);
    circle->setSlideInAction(0);
    EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(circle->getNumberOfRunningActions(), 0u);
}

TEST_F(CircleTest, SlideInDropsFromAboveAndLandsAfterDelayPlusSlideDelay) {
    struct Case {
        bool disc;
        float slideDelay;
        float y;
        float startY;  // the lift and one window (1.1 without a disc), wherever it stands
    };
    // With a disc the lift is 1.5 * 64 = 96, so the start is 96 + 568 = 664; without one it is 1.1
    // * 568 = 624.8. Resting at 200 or 450 makes no difference.
    const Case cases[] = {
        {true, 0.0f, 200, 1.5f * kDiscSize + kWindowHeight},
        {true, 0.3f, 200, 1.5f * kDiscSize + kWindowHeight},
        {true, 0.0f, 450, 1.5f * kDiscSize + kWindowHeight},
        {false, 0.0f, 200, 1.1f * kWindowHeight},
        {false, 0.0f, 0, 1.1f * kWindowHeight},
    };
    for (const Case& c : cases) {
        auto* circle = addCircle(eng::Vec2(100, c.y), c.disc);
        circle->slideDelay = c.slideDelay;
        // The call jumps to the starting height right away and returns the place where the circle
        // will land, which is where it stood before.
        const eng::Vec2 home = circle->setSlideInAction(0.2f);
        EXPECT_EQ(home, eng::Vec2(100, c.y));
        EXPECT_FLOAT_EQ(circle->getPositionX(), 100);
        EXPECT_NEAR(circle->getPositionY(), c.startY, 0.01f);
        ASSERT_NE(circle->getActionByTag(CTilvCircle::kActionTagSlide), nullptr);
        startClock();
        // The two delays add up: 0.2 + 0.3 makes half a second of waiting, then 0.7 s of sliding,
        // so that case lands at 1.2 s.
        runUntil(0.2f + c.slideDelay);
        EXPECT_NEAR(circle->getPositionY(), c.startY, 0.01f) << "moves only after its delay";
        runUntil(0.2f + c.slideDelay + 0.35f);
        EXPECT_LT(circle->getPositionY(), c.startY);
        runUntil(0.2f + c.slideDelay + 0.7f);
        EXPECT_EQ(circle->getPosition(), home);
        // The position is right at the end time; the tag is looked up one frame later, when the
        // finished action has been dropped.
        frames(1);
        EXPECT_EQ(circle->getActionByTag(CTilvCircle::kActionTagSlide), nullptr);
        EXPECT_EQ(circle->getParent(), layer);
        circle->removeFromParent();
    }
}

TEST_F(CircleTest, SlideOutFallsBelowTheEdgeAndRemovesItselfWhenAsked) {
    auto* keep = addCircle(eng::Vec2(50, 300));
    auto* leave = addCircle(eng::Vec2(150, 300));
    // The returned place keeps x and lies one disc height below the lower edge, at y = -64.
    EXPECT_EQ(keep->setSlideOutAction(0.1f, false), eng::Vec2(50, -kDiscSize));
    EXPECT_EQ(leave->setSlideOutAction(0.1f, true), eng::Vec2(150, -kDiscSize));
    // Leaving its parent could release the last reference, so the test holds one of its own until
    // the checks are done.
    leave->retain();
    startClock();
    // The 0.1 s delay plus 0.7 s of sliding.
    runUntil(0.8f);
    EXPECT_EQ(keep->getPosition(), eng::Vec2(50, -kDiscSize));
    EXPECT_EQ(leave->getPosition(), eng::Vec2(150, -kDiscSize));
    EXPECT_EQ(leave->getParent(), nullptr);
    EXPECT_EQ(leave->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(keep->getParent(), layer);
    leave->release();
}

TEST_F(CircleTest, SlideOutFromZeroStartsAtTheParentsHeight) {
    layer->setPosition(eng::Vec2(0, 250));
    auto* panel = addCircle(eng::Vec2(30, 0), false);
    // At height 0 the slide starts from the layer's y, here 250. With no disc to measure, the goal
    // is a tenth of the window below the edge: -56.8.
    EXPECT_EQ(panel->setSlideOutAction(0, false), eng::Vec2(30, -0.1f * kWindowHeight));
    EXPECT_FLOAT_EQ(panel->getPositionY(), 250);
}

TEST_F(CircleTest, LandingBurstFollowsTheEffectsSetting) {
    for (const bool vfx : {true, false}) {
        CTilvSaveData::GetInstance().setVfxEnable(vfx);
        auto* circle = addCircle(eng::Vec2(100, 200));
        circle->setSlideInAction(0);
        startClock();
        // The burst is already a child of the circle 0.3 s after the start, while the slide as a
        // whole takes 0.7 s.
        runUntil(0.3f);
        EXPECT_EQ(countParticles(circle), 1 * vfx) << "bursts only on landing: vfx " << vfx;
    }
    // The loop ended with effects off, so they are switched on again for the slide out.
    CTilvSaveData::GetInstance().setVfxEnable(true);
    auto* leaving = addCircle(eng::Vec2(100, 200));
    leaving->setSlideOutAction(0, false);
    startClock();
    runUntil(0.8f);
    EXPECT_EQ(countParticles(leaving), 1);
}

TEST_F(CircleTest, TapSwellsShrinksBackAndShakesAroundItsRestPosition) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->setScale(0.8f);
    circle->actionTapNumberButton(true, false);
    // The rest position is noted as the tap starts, before the shake moves the circle.
    EXPECT_EQ(circle->tapHomePosition, eng::Vec2(100, 200));
    ASSERT_NE(circle->getActionByTag(CTilvCircle::kActionTagTap), nullptr);
    startClock();
    runUntil(0.1f);
    // The swell goes to a fixed 3.0 and not to a multiple of the base scale: this circle rests at
    // 0.8, the one in the next test at 1.0, and both reach 3.0.
    EXPECT_FLOAT_EQ(circle->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(circle->getScaleY(), 3.0f);
    runUntil(0.3f);
    EXPECT_NE(circle->getPosition(), eng::Vec2(100, 200)) << "shaking";
    runUntil(0.6f);
    EXPECT_EQ(circle->getActionByTag(CTilvCircle::kActionTagTap), nullptr);
    EXPECT_FLOAT_EQ(circle->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(circle->baseScale, 0.8f);
    // The first argument was true, so the circle ends exactly on its rest position; with false it
    // may stop a few points away.
    EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 200));
}

TEST_F(CircleTest, SecondTapRestartsFromTheRestPosition) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->actionTapNumberButton(false, false);
    startClock();
    runUntil(0.3f);
    // Makes sure the second tap comes in the middle of the shake, while the circle is off its rest
    // position.
    ASSERT_NE(circle->getPosition(), eng::Vec2(100, 200));
    circle->actionTapNumberButton(false, false);
    // The second tap first puts the circle back. If it took the shaken position as the new rest
    // position, the circle would drift a little with each quick tap.
    EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(circle->tapHomePosition, eng::Vec2(100, 200));
    startClock();
    runUntil(0.1f);
    EXPECT_FLOAT_EQ(circle->getScaleX(), 3.0f) << "swells again";
    runUntil(0.6f);
    EXPECT_FLOAT_EQ(circle->getScaleX(), 1.0f);
    // Without restore the shake leaves it near, not on, its rest position.
    EXPECT_NEAR(circle->getPositionX(), 100, 3.0f);
    EXPECT_NEAR(circle->getPositionY(), 200, 3.0f);
}

TEST_F(CircleTest, SlideStopsAnUnfinishedTapOnceItsDelayHasPassed) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->actionTapNumberButton(true, false);
    // The slide waits 0.05 s and leaves the tap alone until then. After that the tap is stopped,
    // because its shake and the slide would both set the position.
    circle->setSlideAction(200, 200, 0.05f, false, false);
    startClock();
    runUntil(0.03f);
    EXPECT_NE(circle->getActionByTag(CTilvCircle::kActionTagTap), nullptr);
    runUntil(0.05f);
    EXPECT_EQ(circle->getActionByTag(CTilvCircle::kActionTagTap), nullptr);
    EXPECT_NE(circle->getActionByTag(CTilvCircle::kActionTagSlide), nullptr);
}

TEST_F(CircleTest, TapFlashAndPushBurstGoToTheParent) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->actionTapNumberButton(true, true);
    // Flash and burst are children of the layer, so the circle's swell to 3.0 does not enlarge
    // them.
    auto flashes = additiveSprites(layer);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(flashes[0]->getTexture(),
              eng::TextureCache::getInstance().addImage("light_circle00.png"));
    EXPECT_EQ(countParticles(layer), 1);
    startClock();
    runUntil(1.0f);
    EXPECT_TRUE(additiveSprites(layer).empty());

    CTilvSaveData::GetInstance().setVfxEnable(false);
    auto* quiet = addCircle(eng::Vec2(200, 200));
    // Particles of the first tap may still be in the layer, so the count is compared with this
    // value and not with zero.
    const int before = countParticles(layer);
    quiet->actionTapNumberButton(true, false);
    EXPECT_EQ(countParticles(layer), before);
    EXPECT_TRUE(additiveSprites(layer).empty());
}

TEST_F(CircleTest, BreakShattersAtTheDelayHandsOverItsScoreAndRemovesASecondLater) {
    struct Case {
        int score;
        // What the callback should receive: 300 once for the first case, no call at all for a
        // score of 0.
        std::vector<int> handedOver;
    };
    for (const Case& c : {Case{300, {300}}, Case{0, {}}}) {
        std::vector<int> handedOver;
        auto* circle = addCircle(eng::Vec2(100, 200));
        circle->shattered = [&](CTilvCircle* shattering, int score) {
            EXPECT_EQ(shattering, circle);
            handedOver.push_back(score);
        };
        // Label, choice ring and shine are added to see what the shatter takes along: the first
        // two vanish with the disc, the shine stays until the circle itself goes.
        circle->setPushButtonLabel(3, 0.5f, 0.4f);
        circle->setMenuCurrentChoice("light_circle01.png", 0.9f, 1.1f);
        circle->setShain();
        // The circle removes itself at the end and its parent is checked afterwards, so the test
        // keeps a reference.
        circle->retain();
        circle->setBreakAction(0.45f, c.score);
        ASSERT_NE(circle->getActionByTag(CTilvCircle::kActionTagBreak), nullptr);
        startClock();
        // 0.05 s before the shatter the three bursts are already in the scene, turned by 90, 180
        // and 270 degrees, while the disc is still whole.
        runUntil(0.40f);
        EXPECT_EQ(countParticles(scene.get()), 3) << "the push burst leads the shatter";
        std::vector<float> turns;
        for (eng::Node* child : scene->getChildren()) {
            if (dynamic_cast<eng::ParticleSystem*>(child)) {
                turns.push_back(child->getRotation());
            }
        }
        EXPECT_EQ(turns, (std::vector<float>{90, 180, 270}));
        EXPECT_NE(circle->getSprite(), nullptr);
        runUntil(0.45f);
        EXPECT_EQ(circle->getSprite(), nullptr);
        EXPECT_EQ(circle->getButtonLabel(), nullptr);
        EXPECT_EQ(circle->getChildByTag(CTilvCircle::kTagCurrentChoice), nullptr);
        EXPECT_EQ(countParticles(circle), 1) << "the shine stays to the end";
        EXPECT_EQ(handedOver, c.handedOver) << "a score of 0 is not handed over";
        // The shake moves the whole scene, so its action runs there and not on the circle; by 0.60
        // s the scene is back at the origin.
        EXPECT_NE(scene->getNumberOfRunningActions(), 0u);
        runUntil(0.60f);
        EXPECT_EQ(scene->getPosition(), eng::Vec2()) << "the shake puts the scene back";
        // The circle outlives its disc by one second: 0.45 + 1.0 = 1.45, so at 1.40 s it is still
        // in the layer.
        runUntil(1.40f);
        EXPECT_EQ(circle->getParent(), layer);
        runUntil(1.45f);
        EXPECT_EQ(circle->getParent(), nullptr);
        circle->release();
        // Walks over a copy, since removing a child changes the scene's own list. The layer stays
        // for the next case.
        for (eng::Node* child : std::vector<eng::Node*>(scene->getChildren())) {
            if (child != layer) {
                child->removeFromParent();
            }
        }
    }
}

TEST_F(CircleTest, ApproachFadesAndRemovesItselfWhenAsked) {
    for (const bool removeAtEnd : {true, false}) {
        auto* circle = addCircle(eng::Vec2(100, 500));
        circle->retain();
        // The speed wraps the move and the fade together: at speed 2 the 2 s move ends after 1 s,
        // and the fade is through by 1.5 s.
        circle->setMoveAction(eng::Vec2(100, 100), 2.0f, 2.0f, removeAtEnd);
        auto* approach =
            dynamic_cast<eng::Speed*>(circle->getActionByTag(CTilvCircle::kActionTagMove));
        ASSERT_NE(approach, nullptr);
        EXPECT_FLOAT_EQ(approach->getSpeed(), 2.0f);
        startClock();
        runUntil(1.0f);  // twice as fast: the move is over
        EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 100));
        runUntil(1.5f);
        EXPECT_EQ(circle->getOpacity(), 0);
        // The fade sets the circle's opacity, which has to pass down to the disc, the part that is
        // actually seen.
        EXPECT_EQ(circle->getSprite()->getDisplayedOpacity(), 0) << "the fade shows on the disc";
        // The removal, if asked for, has taken place one frame after the fade ends. Without it the
        // circle stays in the layer, invisible at its goal.
        frames(1);
        EXPECT_EQ(circle->getParent() == nullptr, removeAtEnd);
        EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 100));
        circle->removeFromParent();
        circle->release();
    }
}

TEST_F(CircleTest, AttackResumesAFrozenApproachFaster) {
    struct Case {
        bool singleHand;
        float speed;
    };
    // The single-hand setting slows the resumed approach: 1.2 * 0.37 = 0.444.
    for (const Case c : {Case{false, 1.2f}, Case{true, 1.2f * 0.37f}}) {
        CTilvSaveData::GetInstance().setSingleHandEnable(c.singleHand);
        auto* circle = addCircle(eng::Vec2(100, 500));
        // At 26 s the approach is long enough for the circle to be still on its way whenever the
        // test looks.
        circle->setMoveAction(eng::Vec2(100, 0), 1.0f, 26.0f, true);
        // Speed 0 freezes the approach but leaves its action in place, so the counter-attack can
        // find it by its tag and speed it up again.
        circle->setMoveSpeedAction(0);
        frames(5);
        const eng::Vec2 frozen = circle->getPosition();
        circle->setAttackAction(0.45f);
        ASSERT_NE(circle->getActionByTag(CTilvCircle::kActionTagAttack), nullptr);
        startClock();
        runUntil(0.40f);
        EXPECT_EQ(circle->getPosition(), frozen);
        // The disc is the one additive sprite until the attack's delay is over; the flash then
        // makes two.
        EXPECT_TRUE(additiveSprites(circle).size() == 1u) << "only the disc so far";
        runUntil(0.45f);
        auto* approach =
            dynamic_cast<eng::Speed*>(circle->getActionByTag(CTilvCircle::kActionTagMove));
        ASSERT_NE(approach, nullptr);
        EXPECT_FLOAT_EQ(approach->getSpeed(), c.speed);
        EXPECT_EQ(additiveSprites(circle).size(), 2u) << "the refusal flash";
        runUntil(1.0f);  // a flash started by a call-back takes its first step a frame later
        EXPECT_EQ(additiveSprites(circle).size(), 1u);
        EXPECT_LT(circle->getPositionY(), frozen.y);
        circle->removeFromParent();
    }
}

TEST_F(CircleTest, RefusalFlashGrowsFadesAndGoes) {
    // A plain node will do, because the function takes any node; with no disc on it, the flash is
    // the single additive sprite.
    auto* node = eng::Node::create();
    layer->addChild(node);
    CTilvCircle::entryAttackResume(node);
    auto flashes = additiveSprites(node);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->getTexture(),
              eng::TextureCache::getInstance().addImage("light_circle01.png"));
    startClock();
    runUntil(0.5f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(CircleTest, TargetEffectImplodesBesideTheDisc) {
    auto* bare = addCircle(eng::Vec2(100, 200), false);
    bare->actionTargetEffect();
    EXPECT_EQ(bare->getChildrenCount(), 0u);

    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->actionTargetEffect();
    ASSERT_EQ(circle->getChildrenCount(), 2u);
    // The disc is child 0, so the effect added after it is child 1.
    auto* effect = dynamic_cast<eng::Sprite*>(circle->getChildren()[1]);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getScale(), 7.0f);
    // The effect removes itself when done, so a reference keeps it readable for the checks at the
    // end.
    effect->retain();
    startClock();
    runUntil(0.5f);
    // It shrinks from 7 to 1 in half a second and has darkened to mid grey by then.
    EXPECT_FLOAT_EQ(effect->getScale(), 1.0f);
    EXPECT_EQ(effect->getColor(), eng::Color3B(128, 128, 128));
    EXPECT_EQ(effect->getParent(), nullptr);
    effect->release();
}

TEST_F(CircleTest, CurrentChoiceBeatsRingAndDiscAndStopRestoresTheDisc) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->setMenuCurrentChoice("light_circle00.png", 0.9f, 1.1f);
    auto* ring = dynamic_cast<eng::Sprite*>(circle->getChildByTag(CTilvCircle::kTagCurrentChoice));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getBlendFunc(), eng::BlendFunc::additive());
    EXPECT_FLOAT_EQ(ring->getScale(), 1.0f);
    auto* disc = circle->getSprite();
    // The disc's scale is noted before the beat changes it, so that stopping can restore 0.8 from
    // wherever the beat stands.
    EXPECT_FLOAT_EQ(circle->choiceDiscScale, 0.8f);
    ASSERT_NE(disc->getActionByTag(CTilvCircle::kActionTagChoice), nullptr);
    // Disc and ring do not beat in step. The disc is small at 0.9 s and large at 1.8 s, then small
    // at 2.9 s and large at 4.0 s; the ring is large at 1.0 s and small at 2.0 s.
    startClock();
    runUntil(0.9f);
    EXPECT_FLOAT_EQ(disc->getScaleX(), 0.9f);
    runUntil(1.0f);
    EXPECT_FLOAT_EQ(ring->getScaleX(), 1.1f);
    runUntil(1.8f);
    EXPECT_FLOAT_EQ(disc->getScaleX(), 1.1f);
    runUntil(2.0f);
    EXPECT_FLOAT_EQ(ring->getScaleX(), 0.9f);
    runUntil(2.9f);
    EXPECT_FLOAT_EQ(disc->getScaleX(), 0.9f);
    runUntil(4.0f);
    EXPECT_FLOAT_EQ(disc->getScaleX(), 1.1f);
    circle->stopCurrentChoice();
    EXPECT_EQ(circle->getChildByTag(CTilvCircle::kTagCurrentChoice), nullptr);
    EXPECT_EQ(disc->getActionByTag(CTilvCircle::kActionTagChoice), nullptr);
    EXPECT_FLOAT_EQ(disc->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(disc->getScaleY(), 0.8f);
}

TEST_F(CircleTest, LockonAndHeartBeatPulseAroundTheirScales) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->setScale(1.2f);
    circle->setLockonAction("light_circle01.png");
    auto* lockon = dynamic_cast<eng::Sprite*>(circle->getChildByTag(CTilvCircle::kTagLockon));
    ASSERT_NE(lockon, nullptr);
    EXPECT_EQ(lockon->getBlendFunc(), eng::BlendFunc::additive());
    // The caller picks the tag, here 2104, and can find the star again by it. The last three
    // numbers are its resting scale and the two factors it beats between.
    auto* star = circle->setHeartBeat("light_circle00.png", eng::Color3B(255, 200, 0), 2104, 0.5f,
                                      0.8f, 1.3f);
    EXPECT_EQ(circle->getChildByTag(2104), star);
    EXPECT_EQ(star->getColor(), eng::Color3B(255, 200, 0));
    // The lock-on ring takes over the circle's scale of 1.2, so it beats between 1.2 * 1.1 = 1.32
    // and 1.2 * 0.9 = 1.08. The star beats around its own 0.5, between 0.65 and 0.4.
    EXPECT_FLOAT_EQ(lockon->getScale(), 1.2f);
    startClock();
    runUntil(1.0f);
    EXPECT_FLOAT_EQ(lockon->getScaleX(), 1.2f * 1.1f);
    EXPECT_FLOAT_EQ(star->getScaleX(), 0.5f * 1.3f);
    runUntil(2.0f);
    EXPECT_FLOAT_EQ(lockon->getScaleX(), 1.2f * 0.9f);
    EXPECT_FLOAT_EQ(star->getScaleX(), 0.5f * 0.8f);
    circle->stopLockonAction();
    EXPECT_EQ(circle->getChildByTag(CTilvCircle::kTagLockon), nullptr);
}

TEST_F(CircleTest, ArrowHangsOnEachSideAndBobsTenPointsOut) {
    struct Case {
        // An int, so that the table can also hold a value besides the four named directions.
        int direction;
        eng::Vec2 position;
        float rotation;
        eng::Vec2 bob;
    };
    // The arrow sits 40 points from the centre and moves to 50 and back, half a second each way,
    // along the side it hangs on. The value 7 leaves it at the centre, unturned and still.
    const Case cases[] = {
        {kArrowDirectionTop, {0, 40}, 180, {0, 50}},
        {kArrowDirectionBottom, {0, -40}, 0, {0, -50}},
        {kArrowDirectionLeft, {-40, 0}, 90, {-50, 0}},
        {kArrowDirectionRight, {40, 0}, -90, {50, 0}},
        {7, {0, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        auto* circle = addCircle(eng::Vec2(100, 200));
        circle->setMenuArrow("icon_arrow-135.png", static_cast<kArrowDirection>(c.direction));
        auto* arrow = circle->getChildByTag(CTilvCircle::kTagMenuArrow);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getPosition(), c.position);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
        startClock();
        runUntil(0.5f);
        EXPECT_EQ(arrow->getPosition(), c.bob) << "direction " << c.direction;
        runUntil(1.0f);
        EXPECT_EQ(arrow->getPosition(), c.position);
        circle->stopMenuArrow();
        EXPECT_EQ(circle->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    }

    auto* circle = addCircle(eng::Vec2(100, 200));
    // Called without arguments it uses the standard arrow image and hangs it on the left.
    circle->setMenuArrow();
    auto* arrow = dynamic_cast<eng::Sprite*>(circle->getChildByTag(CTilvCircle::kTagMenuArrow));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getPosition(), eng::Vec2(-40, 0));
    EXPECT_EQ(arrow->getTexture(), eng::TextureCache::getInstance().addImage("icon_arrow-135.png"));
    auto* other = eng::Node::create();
    layer->addChild(other);
    // The static form takes any node, so an arrow can hang on something that is not a circle.
    CTilvCircle::setMenuArrow(other, "icon_arrow-135.png", kArrowDirectionTop);
    EXPECT_NE(other->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
}

TEST_F(CircleTest, HighlightShakesNowAndThenAndComesBackEachTime) {
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->setMoveHighlightAction(1.0f, 1.5f);
    startClock();
    // The circle rests at first, shakes by at most 3 points each way, is exactly back at 2.0 s and
    // is shaking again at 3.2 s.
    runUntil(0.9f);
    EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 200));
    runUntil(1.3f);
    EXPECT_NE(circle->getPosition(), eng::Vec2(100, 200));
    EXPECT_NEAR(circle->getPositionX(), 100, 3.0f);
    EXPECT_NEAR(circle->getPositionY(), 200, 3.0f);
    runUntil(2.0f);
    EXPECT_EQ(circle->getPosition(), eng::Vec2(100, 200));
    runUntil(3.2f);
    EXPECT_NE(circle->getPosition(), eng::Vec2(100, 200)) << "the next shake";
    // The highlight does not run under the tap's tag, so a lookup for a running tap does not find
    // it.
    EXPECT_EQ(circle->getActionByTag(CTilvCircle::kActionTagTap), nullptr);
}

// The game's own cue sheet on a loopback output, to hear what the animations play.
class CircleSoundTest : public CircleTest {
protected:
    void SetUp() override {
        CircleTest::SetUp();
        // The list is set as a whole, so it names the picture and font folders again besides
        // "sound". It has to be in place before init() looks for the cue sheet.
        eng::FileUtils::getInstance().setSearchPaths({"font", "image", "particle", "sound"});
        device.initializeLoopback(44100);
        CTilvSound::GetInstance().init();
        // Stops here if the cues did not load, since the checks for silence below would pass on a
        // device that cannot play anything.
        ASSERT_TRUE(device.hasCue(CTilvSound::kCueGlassShatter));
    }
    void TearDown() override {
        // One call to finalize() may not be enough, so it is repeated until the shared device
        // reports that it is down.
        while (device.isInitialized()) {
            device.finalize();
        }
        CircleTest::TearDown();
    }
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
};

TEST_F(CircleSoundTest, SlidesBreaksAndRefusalsSoundTheirCues) {
    // A slide in: one menu tone 0.3 s after its delay; a slide out: none.
    auto* circle = addCircle(eng::Vec2(100, 200));
    circle->setSlideInAction(0.1f);
    startClock();
    // The tone is due at 0.1 + 0.3 = 0.4 s. Just before that the last cue is still -1, the value
    // for nothing played yet.
    runUntil(0.38f);
    EXPECT_EQ(device.getLastEffectCue(), -1);
    runUntil(0.4f);
    // The tone may be any of ten neighbouring cues, so a range is checked.
    EXPECT_GE(device.getLastEffectCue(), CTilvSound::kCueMenuFirst);
    EXPECT_LE(device.getLastEffectCue(), CTilvSound::kCueMenuFirst + 9);
    EXPECT_EQ(device.getActiveEffectCount(), 1);
    // Silences the tone, so that the next count starts from zero.
    device.stopEffects();
    circle->setSlideOutAction(0, false);
    startClock();
    runUntil(0.8f);
    EXPECT_EQ(device.getActiveEffectCount(), 0);

    // A shatter: the OK sound and the glass, together.
    circle->setBreakAction(0.2f, 0);
    startClock();
    runUntil(0.2f);
    // The glass is the last cue started, so the OK sound must have come before it; both are still
    // playing.
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueGlassShatter);
    EXPECT_EQ(device.getActiveEffectCount(), 2);
    device.stopEffects();

    // A counter-attack ends in the mistake sound.
    auto* enemy = addCircle(eng::Vec2(200, 400));
    enemy->setAttackAction(0.45f);
    startClock();
    // The mistake sound comes as the 0.45 s delay runs out, the moment the frozen enemy would
    // resume.
    runUntil(0.45f);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMistake);
    EXPECT_EQ(device.getActiveEffectCount(), 1);
}

}  // namespace
