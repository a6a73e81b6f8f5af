/*
 * Checks the on-screen number keypad: where its keys are placed, how taps build a number, and when
 * that number is shown, thrown away or left alone. A tap goes through touch, which changes the
 * digits, the typed number and a second reading made from neighbouring keys, then refreshes the
 * display on the keypad's layer. The first fixture runs it inside a playfield with the real game
 * manager and tutorial, while the later one gives it a bare layer and hooks that count what it
 * asks for. Both use the same shared keypad, so layer and hooks must be detached after a test that
 * set its own.
 */
#include "game/widgets/CTilvInputNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

const eng::Vec2 kStray(160.0f, 400.0f);  // between the keys and the enemies: no key there

class InputNumberTest : public PlayfieldTestBase {
protected:
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    // Fetched anew on each call instead of being stored, so it follows the layer the game manager
    // currently holds.
    eng::Node* layer() const { return GM::GetInstance().m_numberLayer.get(); }
    // Gives three kinds of answer: empty when there is no display, a question mark when there is
    // one without exactly one label inside, and otherwise the text. A malformed display therefore
    // cannot pass for a missing one.
    std::string displayText() const {
        const eng::Label* label = displayLabel();
        if (layer()->getChildByTag(GM::kTagInputDisplay) == nullptr) {
            return "";
        }
        return label != nullptr ? label->getString() : "?";
    }
    // The typed number's label: the display's one child.
    eng::Label* displayLabel() const {
        eng::Node* display = layer()->getChildByTag(GM::kTagInputDisplay);
        if (display == nullptr || display->getChildrenCount() != 1) {
            return nullptr;
        }
        // The cast gives null if the one child is something other than a label, which displayText
        // then reports as a question mark.
        return dynamic_cast<eng::Label*>(display->getChildren().front());
    }
};

// Each formation as rows from the top, the columns' x and the lone zeros' x.
struct Formation {
    int type;
    int rows[3][3];
    // Positions are fractions of the 320 by 568 screen, so a column at 0.36 lies at x = 115.2 and
    // a row at 0.193 at y of about 109.6.
    float columnX[3];
    float rowY[3];
    // The zeros stand outside the 3 by 3 block: one for types 0 to 3, two for type 4.
    std::vector<float> zeroX;
    float zeroY;
};

TEST_F(InputNumberTest, EveryFormationPlacesItsKeysInTableOrder) {
    const Formation formations[] = {
        {0,
         {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}},
         {0.36f, 0.64f, 0.90f},
         {0.316f, 0.193f, 0.07f},
         {0.10f},
         0.07f},
        {1,
         {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}},
         {0.10f, 0.36f, 0.64f},
         {0.316f, 0.193f, 0.07f},
         {0.90f},
         0.07f},
        {2,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
         {0.36f, 0.64f, 0.90f},
         {0.316f, 0.193f, 0.07f},
         {0.10f},
         0.07f},
        {3,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
         {0.10f, 0.36f, 0.64f},
         {0.316f, 0.193f, 0.07f},
         {0.90f},
         0.07f},
        {4,
         {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}},
         {0.3f, 0.5f, 0.7f},
         {0.3f, 0.2f, 0.1f},
         {0.1f, 0.9f},
         0.1f},
    };
    for (const Formation& f : formations) {
        SCOPED_TRACE("formation " + std::to_string(f.type));
        // The setting is stored first and the keys are rebuilt after it, since the checks look at
        // freshly built keys. No pause key is asked for, so the layer holds digit keys alone.
        CTilvSaveData::GetInstance().setInputNumberFormationType(f.type);
        rebuildKeys(false);
        std::vector<eng::Node*> keys = layer()->getChildren();
        // Ten children for types 0 to 3 and eleven for type 4. This must hold before the loops
        // below index into the list.
        ASSERT_EQ(keys.size(), 9 + f.zeroX.size());
        size_t i = 0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c, ++i) {
                // A key's tag is 100 plus its digit, and the pause key follows with 110. The
                // running index also fixes the order of the children: block keys row by row, then
                // the zeros.
                EXPECT_EQ(keys[i]->getTag(), 100 + f.rows[r][c]);
                EXPECT_NEAR(keys[i]->getPositionX(), f.columnX[c] * 320.0f, 1e-3f);
                EXPECT_NEAR(keys[i]->getPositionY(), f.rowY[r] * 568.0f, 1e-3f);
            }
        }
        for (float x : f.zeroX) {
            EXPECT_EQ(keys[i]->getTag(), 100);
            EXPECT_NEAR(keys[i]->getPositionX(), x * 320.0f, 1e-3f);
            EXPECT_NEAR(keys[i]->getPositionY(), f.zeroY * 568.0f, 1e-3f);
            ++i;
        }
        EXPECT_EQ(keypad.getNode(0), keys[9]) << "the first 0 key answers for the digit";
    }

    // In formation 4 both zeros type 0; in play the pause key joins, top right.
    ASSERT_TRUE(keypad.touch(layer()->getChildren()[10]->getPosition()));
    // An unused slot holds -1, so a 0 here proves that a digit was typed. The number alone would
    // be 0 either way.
    EXPECT_EQ(keypad.inputDigits[0], 0);
    rebuildKeys(true);
    CTilvCircle* pause = keypad.getNode(CTilvInputNumber::kPauseKey);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTag(), 110);
    EXPECT_NEAR(pause->getPositionX(), 0.94f * 320.0f, 1e-3f);
    EXPECT_NEAR(pause->getPositionY(), 0.95f * 568.0f, 1e-3f);
    EXPECT_EQ(pause->getButtonLabel(), nullptr) << "the pause key shows an icon, not a digit";
    EXPECT_EQ(keypad.getNode(5)->getButtonLabel()->getString(), "5");
}

TEST_F(InputNumberTest, KeysAreLargerUnlessTheSettingIsOff) {
    EXPECT_FLOAT_EQ(keypad.getNode(3)->getScale(), 1.2f);
    // The keys are rebuilt after the setting changes, and the node is looked up again because the
    // old one may be gone.
    CTilvSaveData::GetInstance().setNumberCircleSizeupEnable(false);
    rebuildKeys(false);
    EXPECT_FLOAT_EQ(keypad.getNode(3)->getScale(), 0.8f);
}

TEST_F(InputNumberTest, TypedDigitsShowAboveTheKeysAndAStrayTapThrowsThemAway) {
    EXPECT_TRUE(tapDigit(1));
    EXPECT_TRUE(tapDigit(2));
    EXPECT_TRUE(tapDigit(3));
    EXPECT_EQ(keypad.inputNumber, 123);
    EXPECT_EQ(keypad.getInputNumber(), 123);
    EXPECT_EQ(displayText(), "123");
    EXPECT_EQ(countKeypadTag(GM::kTagInputDisplay), 1) << "each refresh rebuilds the one display";
    const eng::Node* display = layer()->getChildByTag(GM::kTagInputDisplay);
    EXPECT_NEAR(display->getPositionX(), 160.0f, 1e-3f);
    EXPECT_NEAR(display->getPositionY(), 0.4f * 568.0f, 1e-3f);
    // A value of -1 means that no cancel sound is waiting. Typing must leave it so.
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, -1.0f);

    // False says that no key was hit, although the tap did something: it emptied the entry.
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(keypad.inputNumber, 0);
    EXPECT_EQ(keypad.inputDigits[0], -1);
    EXPECT_EQ(layer()->getChildByTag(GM::kTagInputDisplay), nullptr);
    // Moving the old display to another tag lets a new one appear under the usual tag while the
    // old one is still falling.
    eng::Node* leaving = layer()->getChildByTag(GM::kTagInputDisplayLeaving);
    ASSERT_NE(leaving, nullptr) << "the old display leaves under its own tag";
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, 0.2f) << "the cancel sound follows shortly";
    // 120 frames are 2 s, enough for the falling display to finish.
    frames(120);
    EXPECT_EQ(layer()->getChildByTag(GM::kTagInputDisplayLeaving), nullptr)
        << "it falls out and removes itself";

    // A fresh entry of the digit 0 alone is typed but not shown.
    EXPECT_TRUE(tapDigit(0));
    // The first digit slot tells a typed 0 from an empty entry, as the number is 0 in both cases.
    EXPECT_EQ(keypad.inputDigits[0], 0);
    EXPECT_EQ(keypad.inputNumber, 0);
    EXPECT_EQ(layer()->getChildByTag(GM::kTagInputDisplay), nullptr);
}

TEST_F(InputNumberTest, AnEntryHoldsTenDigitsAndTheEleventhTapDiscardsIt) {
    // Ten taps fill the entry exactly, and each must be accepted for the eleventh to meet a full
    // one.
    for (int d : {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) {
        ASSERT_TRUE(tapDigit(d));
    }
    // Ten nines pass 2^31: the value wraps like 32-bit arithmetic and answers nothing.
    EXPECT_EQ(keypad.inputNumber, static_cast<int>(9999999999LL - 2 * 4294967296LL));
    EXPECT_TRUE(tapDigit(4)) << "a key still takes the touch";
    EXPECT_EQ(keypad.inputNumber, 0) << "but nothing was added, so the entry is thrown away";
    EXPECT_EQ(keypad.inputDigits[0], -1);
    EXPECT_NE(layer()->getChildByTag(GM::kTagInputDisplayLeaving), nullptr);
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, 0.2f);
}

TEST_F(InputNumberTest, AResetEntryIsNotClearedAgainWithSound) {
    tapDigit(4);
    tapDigit(2);
    // After a volley the session empties the entry quietly.
    keypad.clear();
    // The false asks for a display that leaves without scheduling the cancel sound. Together with
    // clear it leaves nothing for a later stray tap to cancel.
    keypad.clearDisplay(false);
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, -1.0f);
    EXPECT_NE(layer()->getChildByTag(GM::kTagInputDisplayLeaving), nullptr);
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, -1.0f);
    EXPECT_EQ(keypad.inputNumber, 0);

    tapDigit(7);
    // Finish empties the entry as well as the display, so the stray tap after it finds nothing to
    // cancel and stays silent.
    keypad.finish();
    EXPECT_EQ(layer()->getChildByTag(GM::kTagInputDisplay), nullptr);
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_FLOAT_EQ(GM::GetInstance().m_cancelSeTime, -1.0f);
}

TEST_F(InputNumberTest, NeighbourReadingTakesTheNearestOtherKeyOfEachTap) {
    const eng::Vec2 five = keypad.getNode(5)->getPosition();
    const eng::Vec2 six = keypad.getNode(6)->getPosition();
    // On key 5, near its edge towards 6: within 0.8 disc widths of 6's centre.
    const eng::Vec2 edge(six.x - 0.75f * kDiscPoints, five.y);
    // Key 0 stands alone: no other centre within 0.8 disc widths of its own.
    const eng::Vec2 zero = keypad.getNode(0)->getPosition();

    struct Case {
        bool autoAjust;
        int sub;
    };
    // Key 5 then key 0 always types 50. With adjusting on, the first tap's neighbour is 6 and the
    // second has none and keeps its 0, giving 6 * 10 + 0 = 60. With it off, the second reading
    // equals the typed one.
    for (Case c : {Case{true, 60}, Case{false, 50}}) {
        SCOPED_TRACE(c.autoAjust ? "auto adjust on" : "auto adjust off");
        CTilvSaveData::GetInstance().setAutoAjust1Enable(c.autoAjust);
        // Empties the entry of the previous case, so that the two taps below are its first and
        // second digits.
        keypad.finish();
        ASSERT_TRUE(keypad.touch(edge));
        ASSERT_TRUE(keypad.touch(zero));
        EXPECT_EQ(keypad.inputDigits[0], 5);
        EXPECT_EQ(keypad.inputNumber, 50);
        EXPECT_EQ(keypad.inputSubNumber, c.sub);
        EXPECT_EQ(keypad.getInputSubNumber(), c.sub);
        EXPECT_EQ(displayText(), "50") << "the display shows the typed reading";
    }

    // The search itself: the nearest key strictly inside the radius, the excluded one skipped.
    EXPECT_EQ(keypad.getTouchNearInputCircle(edge, keypad.getNode(5), 80.0f), keypad.getNode(6));
    EXPECT_EQ(keypad.getTouchNearInputCircle(edge, keypad.getNode(6), 80.0f), keypad.getNode(5));
    const eng::Vec2 aboveSix(six.x, six.y + 1.0f);  // 9 is 68.9 away, 3 is 70.9
    // The row gap is 0.123 * 568 = 69.86 points, and standing 1 point higher makes 9 the nearer
    // one. At 68.8 it is just out of reach, at 69.0 just inside.
    EXPECT_EQ(keypad.getTouchNearInputCircle(aboveSix, keypad.getNode(6), 68.8f), nullptr);
    EXPECT_EQ(keypad.getTouchNearInputCircle(aboveSix, keypad.getNode(6), 69.0f),
              keypad.getNode(9));
    // With a radius that takes in several keys, the nearest must win, not the first one found.
    EXPECT_EQ(keypad.getTouchNearInputCircle(aboveSix, keypad.getNode(6), 200.0f),
              keypad.getNode(9));
}

TEST_F(InputNumberTest, TheTutorialAcceptsOnlyItsKeyAndItsClearingTap) {
    CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    tutorial.tutorialRunning = true;
    tutorial.acceptedKey = 2;
    tutorial.clearTapAllowed = false;

    // A refused key returns false and leaves the digits empty, unlike a full entry, where the key
    // takes the touch.
    EXPECT_FALSE(tapDigit(5));
    EXPECT_EQ(keypad.inputDigits[0], -1);
    EXPECT_TRUE(tapDigit(2));
    EXPECT_EQ(keypad.inputNumber, 2);
    // The number sits lower during the tutorial, at 0.35 of the height, about 198.8, instead of
    // the usual 0.4, about 227.2.
    EXPECT_NEAR(layer()->getChildByTag(GM::kTagInputDisplay)->getPositionY(), 0.35f * 568.0f,
                1e-3f);
    EXPECT_FALSE(keypad.touch(kStray)) << "a clearing tap the tutorial does not expect";
    EXPECT_EQ(keypad.inputNumber, 2);
    EXPECT_EQ(displayText(), "2");
    // The pause key takes the touch but does nothing with it, so true does not mean that the game
    // was paused.
    EXPECT_TRUE(tapDigit(CTilvInputNumber::kPauseKey));
    EXPECT_FALSE(GM::GetInstance().m_isPause) << "no pause during the tutorial";

    tutorial.clearTapAllowed = true;
    // The tap now clears the entry, yet the result is still false because no key was hit.
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(keypad.inputNumber, 0);
}

TEST_F(InputNumberTest, ThePauseKeyPausesAndKeysThenTakeNothing) {
    GM& session = GM::GetInstance();
    tapDigit(8);
    // Set by hand so that the checks can see the key touch reset it. The pause key does this like
    // a digit key.
    session.m_isFired = true;
    EXPECT_TRUE(tapDigit(CTilvInputNumber::kPauseKey));
    EXPECT_TRUE(session.m_isPause);
    EXPECT_FALSE(session.m_isFired) << "any key re-arms the next volley";
    EXPECT_EQ(keypad.inputNumber, 8) << "the entry is left as it was";
    // The digits on the keys are hidden but the typed number's own label is not, so the two are
    // checked separately.
    EXPECT_FALSE(keypad.getNode(8)->getButtonLabel()->isVisible()) << "digits hide while paused";

    EXPECT_FALSE(tapDigit(3));
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(keypad.inputNumber, 8);
    EXPECT_EQ(displayText(), "8");
    ASSERT_NE(displayLabel(), nullptr);
    EXPECT_TRUE(displayLabel()->isVisible()) << "the typed number stays in view";

    session.setPause(true);  // the resume choice: a toggle
    EXPECT_FALSE(session.m_isPause);
    EXPECT_TRUE(keypad.getNode(8)->getButtonLabel()->isVisible());
    EXPECT_TRUE(tapDigit(3));
    // The 8 typed before the pause is still there, so the new digit gives 8 * 10 + 3.
    EXPECT_EQ(keypad.inputNumber, 83);
}

TEST_F(InputNumberTest, AMissedAnswerFadesAboveTheEnemyInPink) {
    const size_t before = scene->getChildrenCount();
    keypad.displayMissNumber(eng::Vec2(100.0f, 200.0f), 42);
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    eng::Label* label = nullptr;
    for (eng::Node* child : scene->getChildren()) {
        // Keeps the first label met, which is the new one provided that the scene had no label of
        // its own among its direct children.
        label = label != nullptr ? label : dynamic_cast<eng::Label*>(child);
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "42");
    EXPECT_NEAR(label->getPositionX(), 100.0f, 1e-3f);
    // The number appears 30 points above the given position.
    EXPECT_NEAR(label->getPositionY(), 230.0f, 1e-3f);
    EXPECT_EQ(label->getColor(), eng::Color3B(255, 20, 147));
    startClock();
    runUntil(2.0f);
    // Halfway through a 4 s fade the opacity should be near 127, and the bounds leave room on both
    // sides of it.
    EXPECT_GT(label->getOpacity(), 100);
    EXPECT_LT(label->getOpacity(), 155);
    runUntil(4.0f);
    // Only the child count is read at this point. The label was not retained, so its pointer may
    // no longer be valid.
    EXPECT_EQ(scene->getChildrenCount(), before) << "gone after 4 s";
}

// The keypad on a layer of its own, with what it asks of the game filled in by the test.
class KeypadAloneTest : public CircleSceneTestBase {
protected:
    void SetUp() override {
        CircleSceneTestBase::SetUp();
        keysLayer = eng::Node::create();
        scene->addChild(keysLayer.get());
        // The layer has to be handed over before init, which places the keys on it.
        keypad.setLayer(keysLayer.get());
        keypad.hooks.paused = [this] { return paused; };
        keypad.hooks.keyTouched = [this] { ++touched; };
        keypad.hooks.pauseKey = [this] { ++pauseKeys; };
        // The hook returns the fixture's lesson as it stands at the time of the call, so a test
        // can change the fields between taps.
        keypad.hooks.lesson = [this] { return lesson; };
        keypad.hooks.cancelSound = [this] { ++cancelSounds; };
        keypad.init(true);
        // Removes whatever an earlier test left typed in the shared keypad.
        keypad.clear();
    }
    void TearDown() override {
        // The hooks capture this fixture, but the keypad outlives it. Left in place, they would be
        // called on a destroyed object by the next test that taps a key.
        keypad.hooks = CTilvInputNumber::Hooks();
        // The keypad lets go of the layer before the fixture drops its own reference and the base
        // takes the scene down.
        keypad.setLayer(nullptr);
        keysLayer = nullptr;
        CircleSceneTestBase::TearDown();
    }
    // Works for the pause key as well, but the key must exist, since the node is used without a
    // check.
    bool tap(int digit) { return keypad.touch(keypad.getNode(digit)->getPosition()); }

    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    eng::RefPtr<eng::Node> keysLayer;
    bool paused = false;
    CTilvInputNumber::Lesson lesson;
    int touched = 0;
    int pauseKeys = 0;
    int cancelSounds = 0;
};

TEST_F(KeypadAloneTest, AsksTheGameThroughItsHooksOnly) {
    ASSERT_NE(keypad.getNode(7), nullptr);
    EXPECT_EQ(keypad.getNode(7)->getParent(), keysLayer.get()) << "keys go to the handed layer";
    EXPECT_TRUE(tap(7));
    EXPECT_TRUE(tap(CTilvInputNumber::kPauseKey));
    // The pause key counts as a touch like the digit 7, and also fires its own hook once.
    EXPECT_EQ(touched, 2);
    EXPECT_EQ(pauseKeys, 1);
    EXPECT_EQ(keypad.inputNumber, 7);

    // A tap beside the keys throws the entry away; its sound is the game's to schedule.
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(keypad.inputNumber, 0);
    EXPECT_EQ(cancelSounds, 1);

    paused = true;
    EXPECT_FALSE(tap(4));
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(touched, 2) << "nothing is heard while paused";
    EXPECT_EQ(keypad.inputNumber, 0);
    paused = false;

    // The lesson hook is asked again on the next tap, so these fields take effect without
    // rebuilding the keypad.
    lesson.running = true;
    lesson.acceptedKey = 3;
    EXPECT_FALSE(tap(4));
    EXPECT_EQ(touched, 3) << "a refused key still counts as touched";
    EXPECT_TRUE(tap(CTilvInputNumber::kPauseKey));
    EXPECT_EQ(pauseKeys, 1) << "no pause in a lesson";
    EXPECT_TRUE(tap(3));
    EXPECT_EQ(keypad.inputNumber, 3);
}

TEST_F(KeypadAloneTest, WithoutHooksItTypesEveryKeyAndTellsNoOne) {
    keypad.hooks = CTilvInputNumber::Hooks();
    EXPECT_TRUE(tap(5));
    EXPECT_TRUE(tap(CTilvInputNumber::kPauseKey));
    EXPECT_TRUE(tap(2));
    // The pause key between the two digits is taken without adding or clearing anything, so 5 and
    // 2 still join to 52.
    EXPECT_EQ(keypad.inputNumber, 52);
    EXPECT_FALSE(keypad.touch(kStray));
    EXPECT_EQ(keypad.inputNumber, 0);
}

}  // namespace
