// The scripted tutorial on the real playfield, in the game as it is launched headless: what each
// stage waits for and what it refuses, the combo stage that starts over, and the way home.
#include "game/menus/CTilvTutorialManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvMainScene.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/harness/GameLoop.h"
#include "game/menus/CTilvModalTutorial.h"
#include "game/menus/CTilvTutorialStages.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

namespace {

using GM = CTilvGameManager;

// Launches the whole application headless and plays it with touches, keys and frames. The script's
// stage and step are read to see where it stands, and the helpers wait for the screen to be ready
// before they tap. Tutorial, session and keypad are singletons shared with the application under
// test.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(KOBETA_ASSET_DIR);
        eng::AudioDevice::getInstance().initializeSilent();
        // The seed is fixed before launch so that the scene starts with the same random numbers in
        // each run.
        CTilvMainScene::setSeedOverride(1);
        ASSERT_TRUE(loop.open(GameLoop::Mode::Headless));
        loop.setApplication(&application);
        application.applicationDidFinishLaunching();
        frames(2);
        tutorial.startTutorial();
    }

    void frames(int n) {
        // The condition counts down the function's own copy of n, so n = 2 passes twice and then
        // stops the loop; zero runs nothing.
        loop.run([&n] { return n-- > 0; }, [] {});
    }
    // The extra frame makes up for the cut to a whole number and steps just past the moment: 1.2 s
    // becomes 72 + 1 = 73 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f) + 1); }
    // Holds the touch for one frame. The release is handled inside the call, so callers can check
    // the result without running another frame.
    void tap(const eng::Vec2& point) {
        loop.touchBegan(point);
        frames(1);
        loop.touchEnded(point);
    }
    CTilvModalTutorial* modal() const { return CTilvTutorialStages::getModal(); }
    std::string text() const {
        const auto* block =
            modal() ? dynamic_cast<CTilvCircle*>(modal()->getChildByTag(501)) : nullptr;
        // A missing modal, text block or label gives an empty string, so a text check fails with a
        // message instead of crashing.
        return block && block->getSubLabel() ? block->getSubLabel()->getString() : "";
    }
    // Passes the key as its own fallback, so a missing translation still gives a comparable text.
    static std::string key(const char* k) { return CTilvLocalize::getString(k, k); }
    // Waits for the play button to stand still, then taps it.
    void tapButton() {
        CTilvCircle* button = nullptr;
        // A button may appear late and then slide into place. Its position is only good for a tap
        // once the slide action is gone, so up to four seconds are allowed for that.
        for (int i = 0; i < 240; ++i) {
            button = modal() ? dynamic_cast<CTilvCircle*>(modal()->getChildByTag(400)) : nullptr;
            if (button && !button->getActionByTag(CTilvCircle::kActionTagSlide)) {
                break;
            }
            frames(1);
        }
        // A failed assertion leaves only this helper; the calling test goes on and may report
        // further failures.
        ASSERT_NE(button, nullptr) << "no play button at stage " << tutorial.tutorialStage
                                   << " step " << tutorial.tutorialStep;
        tap(button->getWorldPosition());
    }
    // Frames until the script stands at that stage and step (the slow motion of a correct
    // answer stretches its timers), at most ten seconds.
    void waitFor(int stage, int step) {
        // Tests before running a frame, so it returns at once when the script is already there. It
        // needs the exact pair: a step passed between two frames would be missed and end in the
        // failure below.
        for (int i = 0; i < 600; ++i) {
            if (tutorial.tutorialStage == stage && tutorial.tutorialStep == step) {
                return;
            }
            frames(1);
        }
        FAIL() << "still at stage " << tutorial.tutorialStage << " step " << tutorial.tutorialStep
               << ", not " << stage << " " << step;
    }
    void tapKey(int digit) { tap(keypad.getNode(digit)->getWorldPosition()); }
    int arrowsOn(int digit) const {
        int count = 0;
        for (eng::Node* child : keypad.getNode(digit)->getChildren()) {
            // Adds one for each child whose tag matches, as true counts as 1.
            count += child->getTag() == CTilvCircle::kTagMenuArrow;
        }
        return count;
    }
    CTilvEnemy* firstEnemy() const {
        for (eng::Node* child : session.m_enemyLayer->getChildren()) {
            // Enemies already broken can still be in the layer, so they are passed over to find
            // the next target.
            if (auto* enemy = dynamic_cast<CTilvEnemy*>(child); enemy && !enemy->m_isBreak) {
                return enemy;
            }
        }
        return nullptr;
    }
    // Answers the first whole enemy: its answer is the accepted key.
    void shoot() {
        CTilvEnemy* enemy = firstEnemy();
        ASSERT_NE(enemy, nullptr);
        // Tapping an enemy submits the number typed so far, so the right key has to be pressed
        // before this is called.
        tap(enemy->getWorldPosition());
    }
    // Stages 0 and 1 as a player plays them.
    void playStagesZeroAndOne() {
        tapButton();
        seconds(1.2f);
        tapKey(7);
        // After a right answer the button comes only after two seconds, so the wait is slightly
        // longer.
        seconds(2.1f);
        tapButton();
        seconds(1.1f);
        tapButton();
        seconds(1.2f);
        // The answer here has two digits and is typed as 1, then 0.
        tapKey(1);
        tapKey(0);
        seconds(2.1f);
        tapButton();
        seconds(1.1f);
    }

    GameLoop loop;
    CTilvApplication application;
    GM& session = GM::GetInstance();
    CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
};

TEST_F(TutorialTest, StageZeroAcceptsOnlySevenAndShowsItsStarsTwoSecondsLater) {
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modal()->getTag(), 820);
    EXPECT_EQ(text(), key("tutorial_0_0"));
    tapButton();
    seconds(1.2f);
    EXPECT_EQ(session.m_state, GM::kGameStateActive);
    EXPECT_EQ(arrowsOn(7), 4) << "four arrows round key 7";
    EXPECT_EQ(text(), key("tutorial_0_1"));
    tapKey(3);
    EXPECT_EQ(keypad.getInputNumber(), 0) << "other keys do nothing";
    // The pause key and Back are not for the tutorial.
    tap(keypad.getNode(CTilvInputNumber::kPauseKey)->getWorldPosition());
    loop.keyBack();
    // Gives a wrongly accepted pause or Back time to show before the flag is checked.
    frames(2);
    EXPECT_FALSE(session.m_isPause);
    tapKey(7);
    EXPECT_EQ(keypad.getInputNumber(), 7);
    EXPECT_EQ(text(), key("tutorial_0_2"));
    EXPECT_EQ(arrowsOn(7), 0);
    // 1.9 s stops short of the two-second delay, and the further 0.2 s goes past it, so both sides
    // of the moment are checked.
    seconds(1.9f);
    EXPECT_EQ(modal()->getChildByTag(400), nullptr) << "the button waits 2 s";
    seconds(0.2f);
    EXPECT_NE(modal()->getChildByTag(400), nullptr);
    EXPECT_EQ(session.m_state, GM::kGameStateEnd);
}

// A digit key on the keyboard plays as a tap of its circle does: only the key asked for counts.
TEST_F(TutorialTest, ADigitKeyPlaysTheTutorialAsATapOfItsCircle) {
    tapButton();
    seconds(1.2f);
    EXPECT_EQ(text(), key("tutorial_0_1"));
    session.typeInputNumberKey(3);
    EXPECT_EQ(keypad.getInputNumber(), 0) << "other keys do nothing";
    EXPECT_TRUE(session.typeInputNumberKey(7));
    EXPECT_EQ(keypad.getInputNumber(), 7);
    EXPECT_EQ(text(), key("tutorial_0_2"));
}

TEST_F(TutorialTest, StartingAgainWhileOneRunsOnlyAdvancesIt) {
    // SetUp has already started the script, which ran its first step. The second call must run the
    // next step and not reset the stage.
    ASSERT_EQ(tutorial.tutorialStep, 1);
    tutorial.startTutorial();
    EXPECT_EQ(tutorial.tutorialStage, 0);
    EXPECT_EQ(tutorial.tutorialStep, 2);
}

TEST_F(TutorialTest, TheEnemyCanBeShotOnlyOnceTheKeyIsTyped) {
    playStagesZeroAndOne();
    ASSERT_EQ(tutorial.tutorialStage, 2);
    tapButton();  // a game with one enemy
    seconds(1.2f);
    tapButton();
    seconds(0.5f);
    tapButton();
    seconds(3.0f);  // the enemy comes into view
    ASSERT_EQ(tutorial.tutorialStep, 4);
    // Nothing is typed yet, so this tap has to be refused and leave the enemy without an answer.
    shoot();
    EXPECT_EQ(firstEnemy()->m_inputNumber, 0) << "not yet: key 2 first";
    tapKey(2);
    // Typing the key is what unlocks the enemies, so the same tap that failed before now works.
    EXPECT_TRUE(tutorial.enemiesHittable);
    shoot();
    EXPECT_EQ(tutorial.tutorialStep, 6) << "the broken enemy ran step 5";
}

TEST_F(TutorialTest, TheWholeTutorialEndsAtHomeWithTheTutorialDone) {
    playStagesZeroAndOne();
    // Stage 2.
    tapButton();
    seconds(1.2f);
    tapButton();
    seconds(0.5f);
    tapButton();
    seconds(3.0f);
    tapKey(2);
    shoot();
    // Waits for the step and not for a fixed time, because the slow motion after a hit makes the
    // delay longer.
    waitFor(2, 7);
    EXPECT_EQ(text(), key("tutorial_2_5"));
    tapButton();
    waitFor(3, 0);
    // Stage 3, first slowly: without a combo it starts over.
    seconds(1.1f);
    tapButton();
    // Leaves time for the enemies to come within reach before one is tapped.
    seconds(4.0f);
    tapKey(2);
    shoot();
    waitFor(3, 4);
    // The pause between the two hits is the point of this pass: both answers are right, yet they
    // do not join into a combo, and the script takes the failure branch.
    seconds(2.5f);  // the combo window closes
    tapKey(2);
    shoot();
    waitFor(3, 7);
    EXPECT_EQ(text(), key("tutorial_3_5"));
    tapButton();
    seconds(2.1f);
    // The stage number stays at 3, so the restart is told apart by the opening text coming back.
    ASSERT_EQ(tutorial.tutorialStage, 3);
    EXPECT_EQ(text(), key("tutorial_3_0")) << "the combo stage starts over";
    // Now quickly.
    tapButton();
    seconds(4.0f);
    // Each tap takes one frame, so the four taps put both hits well inside the combo window.
    tapKey(2);
    shoot();
    tapKey(2);
    shoot();
    waitFor(3, 7);
    EXPECT_EQ(text(), key("tutorial_3_6"));
    // The successful pass goes one step further before its button leads to stage 4.
    waitFor(3, 8);
    tapButton();
    waitFor(4, 0);
    // Stage 4: a clearing tap counts only when asked for.
    seconds(1.1f);
    tapButton();
    seconds(4.0f);
    // A wrong number on purpose: the enemy wants 2, and the 9 gives the clearing tap something to
    // wipe.
    tapKey(9);
    // A point at 30 % of the width and 40 % of the height, (96, 227.2), used as open playfield
    // with no enemy or key under it.
    const eng::Vec2 empty(0.3f * 320.0f, 0.4f * 568.0f);
    tap(empty);
    EXPECT_EQ(keypad.getInputNumber(), 9) << "not a clearing step yet";
    tapButton();
    seconds(1.0f);
    tap(empty);
    EXPECT_EQ(keypad.getInputNumber(), 0) << "the clearing tap";
    EXPECT_EQ(tutorial.tutorialStep, 5) << "it ran step 4";
    tapKey(2);
    shoot();
    waitFor(4, 8);
    tapButton();
    waitFor(5, 0);
    // Stage 5: the clock, then home.
    seconds(1.1f);
    // Checked just before the last stage is played, so that the same flag being set afterwards can
    // only come from finishing it.
    EXPECT_FALSE(CTilvSaveData::GetInstance().getAchievementsEnable(0));
    // Stage 5 is button presses alone; the pause lets each step take hold before the next button
    // is looked for.
    for (int i = 0; i < 6; ++i) {
        tapButton();
        seconds(1.2f);
    }
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    EXPECT_TRUE(save.getAchievementsEnable(0));
    // The first-run flags: sharing and review wait for their turn.
    EXPECT_TRUE(save.getShareLockEnable());
    // Stored for every language; only Japanese players read it.
    EXPECT_TRUE(eng::UserDefault::getInstance().getBoolForKey("reviewLock", false));
    EXPECT_FALSE(save.getReviewEnable());
    // The countdown to the first review request starts from the session's own first threshold.
    EXPECT_EQ(save.getReviewCheckCount(), session.m_reviewCheckCountBoderFirst);
    EXPECT_FALSE(tutorial.tutorialRunning);
    EXPECT_EQ(session.m_state, GM::kGameStateIdle);
    // Stops the test here if there is no menu, as the checks after it go through this pointer.
    ASSERT_TRUE(session.m_currentMenu);
    EXPECT_STREQ(session.m_currentMenu->menuClassName(), "CTilvMenuTop");
    EXPECT_NE(session.m_currentMenu->getChildByTag(401), nullptr) << "the full top menu";
    ASSERT_TRUE(session.m_currentModal) << "and its greeting";
    EXPECT_STREQ(session.m_currentModal->menuClassName(), "CTilvModalCommon");
    EXPECT_EQ(session.m_displayLayer->getChildByTag(GM::kTagTimer), nullptr)
        << "the clock left with the last game";
}

}  // namespace
