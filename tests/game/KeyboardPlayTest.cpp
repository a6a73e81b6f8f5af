// The keyboard's keypad keys, through the session manager's entry for a typed key.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvInputNumber.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

// The references go to process-wide singletons: the session takes the key, and the keypad shows
// which digits it recorded.
class KeyboardPlayTest : public PlayfieldTestBase {
protected:
    GM& session = GM::GetInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
};

TEST_F(KeyboardPlayTest, EveryFormationTypesExactlyTheDigitOfTheKey) {
    // The neighbour reading is on: a typed key must not read as the key beside it.
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setAutoAjust1Enable(true);
    for (const bool sizeUp : {false, true}) {
        save.setNumberCircleSizeupEnable(sizeUp);
        for (int formation = 0; formation < CTilvInputNumber::kFormationNum; ++formation) {
            save.setInputNumberFormationType(formation);
            // Rebuilt after both settings are in place, so the keys typed on belong to this
            // formation and size.
            rebuildKeys(true);
            for (int digit = 0; digit <= 9; ++digit) {
                // Emptying the keypad makes slot 0 the one filled next. Slot 1 must stay at -1,
                // the empty mark, which proves that one press typed one digit.
                keypad.clear();
                EXPECT_TRUE(session.typeInputNumberKey(digit));
                EXPECT_EQ(keypad.inputDigits[0], digit) << "formation " << formation;
                EXPECT_EQ(keypad.inputSubDigits[0], digit) << "formation " << formation;
                EXPECT_EQ(keypad.inputDigits[1], -1) << "formation " << formation;
            }
        }
    }
}

TEST_F(KeyboardPlayTest, ThePauseKeyPausesAndDigitsWaitForTheDialog) {
    EXPECT_TRUE(session.typeInputNumberKey(CTilvInputNumber::kPauseKey));
    ASSERT_TRUE(session.m_isPause);
    // The dialog must really be open, or the refusals below would prove nothing about it.
    ASSERT_TRUE(session.m_currentModal);
    EXPECT_FALSE(session.typeInputNumberKey(4));
    // The pause key does not toggle: a second press is refused and the session stays paused.
    EXPECT_FALSE(session.typeInputNumberKey(CTilvInputNumber::kPauseKey));
    EXPECT_EQ(keypad.inputDigits[0], -1) << "nothing is typed in a pause";
    EXPECT_TRUE(session.m_isPause) << "only the dialog resumes";
}

TEST_F(KeyboardPlayTest, KeysTypeNothingOutsidePlayOrUnderADialog) {
    // No dialog is set up here, so the state is what refuses the key.
    session.m_state = GM::kGameStateStart;
    EXPECT_FALSE(session.typeInputNumberKey(3));
    // Play is made active again before the dialog is set, which leaves the dialog as the reason
    // for refusal. m_isPause stays false, so an open dialog blocks keys even without a pause.
    session.m_state = GM::kGameStateActive;
    session.m_currentModal = CTilvModalNode::create(805);
    EXPECT_FALSE(session.typeInputNumberKey(3));
    EXPECT_FALSE(session.typeInputNumberKey(CTilvInputNumber::kPauseKey));
    EXPECT_FALSE(session.m_isPause);
    EXPECT_EQ(keypad.inputDigits[0], -1);
}

}  // namespace
