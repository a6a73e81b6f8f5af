/*
 * Drives the game timer frame by frame and checks its remaining time, the number on show, the
 * low-time warning and the flying penalty. The fixture registers the timer's update with the frame
 * stepper, so a test picks a frame count, plays up to it and reads the result from the timer's
 * fields or from nodes found by tag. The timer is a shared instance, which is why SetUp runs init
 * before a test touches it. With 60 frames to the second, the 60.5 s start value is used up at
 * frame 3630.
 */
#include "game/gameplay/CTilvGameTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvTutorialManager.h"
#include "tests/game/fakes/DisplayLayerTestBase.h"

namespace {

using GM = CTilvGameManager;

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kWarning(255, 20, 147);

class GameTimerTest : public DisplayLayerTestBase {
protected:
    void SetUp() override {
        DisplayLayerTestBase::SetUp();
        // Init comes after the base set-up and before the step is registered, so the first played
        // frame already counts down from a full timer.
        timer().init();
        stepEveryFrame([](float dt) { CTilvGameTimer::GetInstance().update(dt); });
    }
    static CTilvGameTimer& timer() { return CTilvGameTimer::GetInstance(); }
    eng::Node* display() const { return displayChild(GM::kTagTimer); }
    // Null until the first update has built a number, and the cast keeps that null, so callers
    // that may run earlier must check.
    eng::Label* label() const {
        return static_cast<eng::Label*>(display()->getChildByTag(CTilvGameTimer::kTagLabel));
    }
    std::string shown() const { return label() ? label()->getString() : std::string("(none)"); }
    // Frames played so far in this game.
    void playUntilFrame(int frame) {
        // The argument is a position in the game, not a number of frames to add: after
        // playUntilFrame(30), playUntilFrame(31) plays one frame. Calls within a test must
        // therefore go upwards.
        frames(frame - m_played);
        m_played = frame;
    }

private:
    int m_played = 0;
};

TEST_F(GameTimerTest, InitSetsFullTimeAndAnEmptyDisplay) {
    EXPECT_FLOAT_EQ(timer().m_time, 60.5f);
    EXPECT_FALSE(timer().m_isPitchUp);
    EXPECT_FLOAT_EQ(display()->getPositionX(), 320.0f * 0.78f);
    EXPECT_FLOAT_EQ(display()->getPositionY(), 568.0f * 0.95f);
    auto* icon = dynamic_cast<eng::Sprite*>(display()->getChildByTag(CTilvGameTimer::kTagIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getPosition(), eng::Vec2(-40.0f, 0.0f));
    EXPECT_EQ(label(), nullptr) << "the number comes with the first update";
    // A repeated init has to replace the display, not stack a second one, or lookups by tag could
    // find a stale node.
    timer().init();
    EXPECT_EQ(std::count_if(GM::GetInstance().m_displayLayer->getChildren().begin(),
                            GM::GetInstance().m_displayLayer->getChildren().end(),
                            [](eng::Node* n) { return n->getTag() == GM::kTagTimer; }),
              1);
}

TEST_F(GameTimerTest, DisplayShowsSixtyForHalfASecondThenCountsDown) {
    struct Case {
        int frame;
        const char* text;
    };
    // The display drops the fraction. At frame 30 exactly 60.0 s remain and it reads 060; at frame
    // 31 it is about 59.98 s, hence 059. The pairs sit on both sides of such changes, one second
    // apart.
    const Case cases[] = {{1, "060"},  {30, "060"},  {31, "059"}, {90, "059"},
                          {91, "058"}, {150, "058"}, {151, "057"}};
    for (const Case& c : cases) {
        playUntilFrame(c.frame);
        EXPECT_EQ(shown(), c.text) << "frame " << c.frame;
        EXPECT_EQ(label()->getColor(), kWhite);
        EXPECT_FLOAT_EQ(label()->getScaleY(), 1.5f);
        EXPECT_FLOAT_EQ(label()->getScaleX(), 1.5f * 0.7f) << "narrow digits";
    }
}

TEST_F(GameTimerTest, AReplacedNumberGrowsFadesAndGoes) {
    // Frame 31 is the first change, from 060 to 059, so the old label has just been given its
    // leaving tag.
    playUntilFrame(31);
    eng::Node* old = nullptr;
    for (eng::Node* child : display()->getChildren()) {
        if (dynamic_cast<eng::Label*>(child) &&
            child->getTag() == CTilvGameTimer::kTagLabelLeaving) {
            old = child;
        }
    }
    ASSERT_NE(old, nullptr);
    // The label leaves its parent when its action ends. The extra reference keeps it readable for
    // the checks after that, and the release at the end balances it.
    old->retain();
    startClock();
    runUntil(0.25f);
    EXPECT_GT(old->getScaleY(), 1.5f);
    EXPECT_LT(old->getOpacity(), 255);
    runUntil(0.5f);
    EXPECT_FLOAT_EQ(old->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(old->getScaleX(), 3.0f * 0.7f) << "its digits stay narrow";
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
}

TEST_F(GameTimerTest, WarningStartsOnceWhenTheDisplayReachesFourteen) {
    // 2730 frames are 45.5 s, which leaves exactly 15.0 s. The next frame drops below that and
    // starts the warning.
    playUntilFrame(2730);
    EXPECT_EQ(shown(), "015");
    EXPECT_FALSE(timer().m_isPitchUp);
    EXPECT_EQ(display()->getActionByTag(CTilvGameTimer::kTagPulse), nullptr);

    playUntilFrame(2731);
    EXPECT_EQ(shown(), "014");
    EXPECT_EQ(label()->getColor(), kWarning);
    EXPECT_TRUE(timer().m_isPitchUp);
    eng::Action* pulse = display()->getActionByTag(CTilvGameTimer::kTagPulse);
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(display()->getChildByTag(CTilvGameTimer::kTagIcon)->getColor(), kWarning);

    // The pulse takes its first step in the frame it starts.
    playUntilFrame(2731 + 60);
    EXPECT_NEAR(display()->getScale(), 0.9f, 1e-5f);
    playUntilFrame(2731 + 120);
    EXPECT_NEAR(display()->getScale(), 1.1f, 1e-5f);
    playUntilFrame(2731 + 121);
    EXPECT_EQ(shown(), "012");
    // The number has changed from 014 to 012 by now. The same action pointer and a running count
    // of one show that later changes do not start another pulse.
    EXPECT_EQ(display()->getActionByTag(CTilvGameTimer::kTagPulse), pulse) << "started once";
    EXPECT_EQ(display()->getNumberOfRunningActions(), 1u);
}

TEST_F(GameTimerTest, TimeRunsOutExactlyAfterSixtyAndAHalfSeconds) {
    // One frame, 1/60 s, is left here, so 000 is already on show while the time is still above
    // zero.
    playUntilFrame(3629);
    EXPECT_GT(timer().m_time, 0.0f);
    EXPECT_EQ(shown(), "000");
    playUntilFrame(3630);
    // Compared exactly, without a tolerance, so a small remainder left by adding up frame times
    // would fail.
    EXPECT_EQ(timer().m_time, 0.0f);
    playUntilFrame(3700);
    EXPECT_EQ(timer().m_time, 0.0f) << "never below 0";
    EXPECT_EQ(shown(), "000");
}

TEST_F(GameTimerTest, AKeypadContactWithThreeSecondsLeftEndsTheGame) {
    timer().m_time = 3.0f;
    playUntilFrame(1);
    EXPECT_EQ(shown(), "002");
    // After one frame about 2.98 s remain, so taking 5 leaves about -2.02. The next update has to
    // bring that back to 0 before it is shown.
    timer().m_time -= 5.0f;  // what a missed enemy takes at the moment of contact
    playUntilFrame(2);
    EXPECT_EQ(timer().m_time, 0.0f);
    EXPECT_EQ(shown(), "000");
}

TEST_F(GameTimerTest, TimeStandsStillDuringATutorial) {
    CTilvTutorialManager::GetInstance().tutorialRunning = true;
    // 600 frames would normally take 10 s off the time.
    playUntilFrame(600);
    EXPECT_FLOAT_EQ(timer().m_time, 60.5f);
    EXPECT_EQ(shown(), "060");
}

TEST_F(GameTimerTest, ThePenaltyFliesFromAboveTheEnemyToTheTimer) {
    // The call hands back no node, so the penalty is found as the scene child that was not there
    // before.
    const std::vector<eng::Node*> before = scene->getChildren();
    timer().displayTimeNumber(eng::Vec2(120.0f, 150.0f), 5);
    eng::Node* penalty = nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            penalty = child;
        }
    }
    ASSERT_NE(penalty, nullptr);
    EXPECT_EQ(penalty->getPosition(), eng::Vec2(120.0f, 180.0f));
    eng::Label* text = nullptr;
    eng::Sprite* icon = nullptr;
    for (eng::Node* child : penalty->getChildren()) {
        if (auto* l = dynamic_cast<eng::Label*>(child)) {
            text = l;
        } else {
            icon = dynamic_cast<eng::Sprite*>(child);
        }
    }
    ASSERT_TRUE(text && icon);
    EXPECT_EQ(text->getString(), "-5");
    EXPECT_EQ(text->getColor(), kWarning);
    EXPECT_EQ(icon->getColor(), kWarning);
    EXPECT_FALSE(text->isOutlineEnabled() || text->isShadowEnabled());
    EXPECT_GT(timer().m_iconWidth, 0.0f);
    EXPECT_FLOAT_EQ(timer().m_iconWidth, icon->getContentSize().width);
    // The icon's centre lies half a text width plus half an icon width to the left, so the two
    // edges just meet. A text 20 wide and an icon 30 wide would give -25.
    EXPECT_FLOAT_EQ(icon->getPositionX(),
                    -(text->getContentSize().width / 2.0f + timer().m_iconWidth / 2.0f));

    penalty->retain();
    startClock();
    runUntil(0.6f);
    EXPECT_EQ(penalty->getPosition(), eng::Vec2(120.0f, 180.0f)) << "waits 0.6 s";
    // The flight takes the 0.5 s after the wait, shrinking the penalty to 0.3 as it reaches the
    // timer's display.
    runUntil(1.1f);
    EXPECT_NEAR(penalty->getPositionX(), display()->getPositionX(), 1e-3f);
    EXPECT_NEAR(penalty->getPositionY(), display()->getPositionY(), 1e-3f);
    EXPECT_FLOAT_EQ(penalty->getScale(), 0.3f);
    EXPECT_EQ(penalty->getParent(), nullptr);
    penalty->release();
}

}  // namespace
