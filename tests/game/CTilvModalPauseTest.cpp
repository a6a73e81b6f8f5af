// The pause dialog over a game in play: what it blocks, what each choice and Back do.
#include "game/menus/CTilvModalPause.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Label.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuStart.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

// Runs the pause dialog over the playfield with the real session and keypad singletons. Touches go
// straight to the session's touchBegan, and time moves only through play(), so each test decides
// how many frames pass between a tap and its checks.
class ModalPauseTest : public PlayfieldTestBase {
protected:
    void SetUp() override {
        PlayfieldTestBase::SetUp();
        CTilvGameTimer::GetInstance().init();
        // A game as the menus start it: the START! title is the current menu.
        start = CTilvMenuStart::create(CTilvMenuNode::kTagMenu);
        CTilvMenuFlow::show(start);
    }
    // Session steps and actions, frame by frame, as the main layer runs them.
    void play(int count) {
        // Each pass makes one session step and then one frame of actions. A flag set before
        // play(1), such as the Back key, is therefore handled by exactly one update.
        for (int i = 0; i < count; ++i) {
            session.update(kFrame, scene.get());
            frames(1);
        }
    }
    // The cast gives null both when no modal is open and when the modal is of another class, so
    // one null check covers the two cases.
    CTilvModalPause* dialog() const {
        return dynamic_cast<CTilvModalPause*>(session.m_currentModal.get());
    }
    // Needs an open dialog, since the result of dialog() is used unchecked. The items drop in
    // after opening, so call play() first if the tap should land where the item comes to rest.
    eng::Vec2 item(int index) const {
        return dialog()->getChildByTag(CTilvMenuNode::kTagItemFirst + index)->getPosition();
    }
    static eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }
    // Pauses the way a player does, with a touch at the pause key's position, so the keypad's hit
    // test is covered too.
    void pauseByKey() {
        session.touchBegan(keypad.getNode(CTilvInputNumber::kPauseKey)->getPosition());
    }

    GM& session = GM::GetInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    CTilvMenuStart* start = nullptr;
};

TEST_F(ModalPauseTest, ThePauseKeyOpensTheDialogThatBlocksTheFieldAndSendsTheTitleAway) {
    play(30);
    pauseByKey();
    ASSERT_TRUE(session.m_isPause);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getTag(), 801);
    EXPECT_EQ(dialog()->getParent(), scene.get());
    EXPECT_EQ(dialog()->getLocalZOrder(), 900);
    EXPECT_EQ(start->menuState, CTilvMenuNode::kMenuStateClosing) << "START! leaves at once";

    const CTilvCircle* five = keypad.getNode(5);
    EXPECT_FALSE(five->getButtonLabel()->isVisible()) << "digits cannot be read in a pause";
    // The touch counts as handled although no digit is entered; the next check shows that the
    // first input slot still holds -1, its empty value.
    EXPECT_TRUE(session.touchBegan(five->getPosition()));
    EXPECT_EQ(keypad.inputDigits[0], -1) << "nothing is typed behind the dialog";

    // The dialog itself keeps animating: its items drop in while the game stands still.
    const float above = dialog()->getChildByTag(CTilvMenuNode::kTagItemFirst)->getPositionY();
    play(60);
    EXPECT_LT(dialog()->getChildByTag(CTilvMenuNode::kTagItemFirst)->getPositionY(), above);
}

TEST_F(ModalPauseTest, ResumeRestoresTheSpeedOfBeforeAndTheGameGoesOn) {
    // Two speeds are needed: at 1.0 alone, a resume that simply left the dialog's normal speed in
    // place would pass. At 5.0 the scale has to go 5, 1 and back to 5.
    for (const float before : {1.0f, 5.0f}) {
        scheduler()->setTimeScale(before);
        pauseByKey();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f) << "the dialog opens at normal speed";
        play(60);
        // Held here, so that it can be asked after it has left the scene.
        const eng::RefPtr<CTilvModalPause> open(dialog());
        ASSERT_TRUE(session.touchBegan(item(CTilvModalPause::kIndexResume)));
        EXPECT_EQ(open->getChildByTag(open->panelTag), nullptr) << "the panel goes at the tap";
        EXPECT_EQ(session.m_currentModal, nullptr);
        EXPECT_FALSE(session.m_isPause);
        EXPECT_EQ(session.m_state, GM::kGameStateActive);
        EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), before);
        // Back to normal speed before the long wait, so the dialog's exit runs over the same 120
        // frames of time in both passes.
        scheduler()->setTimeScale(1.0f);
        play(120);
        EXPECT_EQ(open->getParent(), nullptr) << "the dialog has slid away";
    }
}

TEST_F(ModalPauseTest, FinishResumesThenEndsTheGameAndTheResultsFollow) {
    pauseByKey();
    play(60);
    ASSERT_TRUE(session.touchBegan(item(CTilvModalPause::kIndexFinish)));
    EXPECT_FALSE(session.m_isPause);
    EXPECT_EQ(session.m_state, GM::kGameStateEnd);
    // The tap only moves the session to its end state. The change to idle and the results menu
    // come from the updates that follow, hence these 40 frames.
    play(40);
    EXPECT_EQ(session.m_state, GM::kGameStateIdle);
    ASSERT_TRUE(session.m_currentMenu);
    EXPECT_STREQ(session.m_currentMenu->menuClassName(), "CTilvMenuGameOver");
}

TEST_F(ModalPauseTest, BackOpensOneDialogAndBackOnTheDialogResumes) {
    // Pressed twice in a frame, it is one press.
    session.m_isBackKey = true;
    session.m_isBackKey = true;
    play(1);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(session.m_isPause);
    EXPECT_FALSE(session.m_isBackKey) << "used up in its frame";
    int dialogs = 0;
    for (const eng::Node* child : scene->getChildren()) {
        // The comparison adds 1 or 0, so this counts the scene's children with the dialog's tag. A
        // second dialog left underneath would show here, though m_currentModal could name only
        // one.
        dialogs += child->getTag() == 801;
    }
    EXPECT_EQ(dialogs, 1);

    play(10);
    session.m_isBackKey = true;
    play(1);
    EXPECT_FALSE(session.m_isPause) << "Back is the resume choice";
    EXPECT_EQ(session.m_currentModal, nullptr);
    EXPECT_EQ(session.m_state, GM::kGameStateActive);
}

}  // namespace
