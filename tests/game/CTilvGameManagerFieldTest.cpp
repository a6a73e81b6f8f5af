/*
 * Plays the field through the session as a player would: digits go to the keypad, a touch picks an
 * enemy, and the entered number is judged and fired as a laser volley. Other tests call the steps
 * behind this directly: the search for a touched enemy, the contact check between enemies and
 * keys, and the timed entries. One test runs the whole frame step from the start of a game to its
 * end. Session, keypad, timer, score and settings are singletons, so cases that loop put back what
 * they changed. The last fixture adds a loopback audio device to observe cues.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/CTilvLaserManager.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

class FieldTest : public PlayfieldTestBase {
protected:
    // Both touch adjustments start switched off, so tests see the plain rules unless they turn one
    // on.
    void SetUp() override {
        PlayfieldTestBase::SetUp();
        CTilvSaveData::GetInstance().setAutoAjust0Enable(false);
        CTilvSaveData::GetInstance().setAutoAjust1Enable(false);
    }
    GM& session = GM::GetInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();

    // The answer is replaced after creation, so the question on the label need not match it. Tests
    // using this helper must go by m_answer and not by the text shown.
    CTilvEnemy* addEnemy(eng::Vec2 position, int answer) {
        CTilvEnemy* enemy = CTilvEnemy::create(position, 0, session.m_moveDuration);
        enemy->m_answer = answer;
        session.m_enemyLayer->addChild(enemy);
        return enemy;
    }
    // Taps the decimal digits from left to right, so 47 becomes 4 and then 7. The number must not
    // be negative, since a minus sign would be turned into a digit too. A failed assertion leaves
    // this helper but not the test that called it.
    void type(int number) {
        for (char c : std::to_string(number)) {
            ASSERT_TRUE(tapDigit(c - '0'));
        }
    }
    // An empty result covers several states: no display node, a display without exactly one child,
    // or a child that is not a label.
    std::string displayText() const {
        const eng::Node* display = session.m_numberLayer->getChildByTag(GM::kTagInputDisplay);
        const eng::Label* label =
            display != nullptr && display->getChildrenCount() == 1
                ? dynamic_cast<const eng::Label*>(display->getChildren().front())
                : nullptr;
        return label != nullptr ? label->getString() : "";
    }
    // Keeps overwriting the result while walking the children, so the last volley in child order
    // is returned, or null if there is none.
    CTilvLaserManager* lastVolley() const {
        CTilvLaserManager* found = nullptr;
        for (eng::Node* child : session.m_laserLayer->getChildren()) {
            if (auto* volley = dynamic_cast<CTilvLaserManager*>(child)) {
                found = volley;
            }
        }
        return found;
    }
};

TEST_F(FieldTest, TheRoadOfOneAnswer) {
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.8f), 47);
    type(47);
    EXPECT_TRUE(session.touchBegan(enemy->getPosition()));
    EXPECT_EQ(session.m_touchInputNumber, 47);
    // m_isFired acts as a latch: it is set by firing and released by typing a digit. While it is
    // set, a touch on an enemy is accepted but sends nothing.
    EXPECT_TRUE(session.m_isFired);
    EXPECT_EQ(enemy->m_inputNumber, 47);
    EXPECT_TRUE(enemy->m_isBreak);
    CTilvLaserManager* volley = lastVolley();
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->getLaserCount(), 1) << "combo + 1 lasers";
    EXPECT_TRUE(volley->getSlowMotion()) << "the right answer";
    EXPECT_EQ(volley->getTarget(), enemy->getPosition());
    EXPECT_EQ(keypad.getInputNumber(), 0) << "the entry is spent";
    EXPECT_EQ(session.m_numberLayer->getChildByTag(GM::kTagInputDisplay), nullptr);
    EXPECT_FLOAT_EQ(session.m_cancelSeTime, -1.0f) << "quietly";

    // Until a digit is typed, touching another enemy fires nothing.
    CTilvEnemy* other = addEnemy(at(0.2f, 0.8f), 5);
    // The first volley is cleared away so that a null from lastVolley() proves the next touch
    // fired nothing.
    session.m_laserLayer->removeAllChildren();
    EXPECT_TRUE(session.touchBegan(other->getPosition()));
    EXPECT_EQ(lastVolley(), nullptr);
    EXPECT_EQ(other->m_inputNumber, 0);
    type(6);
    EXPECT_FALSE(session.m_isFired);
    EXPECT_TRUE(session.touchBegan(other->getPosition()));
    EXPECT_EQ(other->m_inputNumber, 6);
    EXPECT_FALSE(other->m_isBreak) << "a wrong answer";
    ASSERT_NE(lastVolley(), nullptr);
    EXPECT_FALSE(lastVolley()->getSlowMotion());

    // Outside play no touch reaches the field or the keys.
    session.m_state = GM::kGameStateStart;
    EXPECT_FALSE(session.touchBegan(keypad.getNode(3)->getPosition()));
    // -1 marks an empty digit slot, so the touch on key 3 left no trace in the entry.
    EXPECT_EQ(keypad.inputDigits[0], -1);
}

TEST_F(FieldTest, PlainTouchesTakeTheFirstEnemyAndTheFirstAdjustmentTheAnsweringOne) {
    // Touch boxes of two disc widths overlap here; the left one comes first.
    CTilvEnemy* left = addEnemy(at(0.35f, 0.7f), 11);
    CTilvEnemy* right = addEnemy(at(0.6f, 0.7f), 22);
    // The centres lie at x = 112 and x = 192, and the touch at 160: 48 points from the left one
    // and 32 from the right one. Child order and distance therefore give different winners.
    const eng::Vec2 between(0.5f * 320.0f, 0.7f * 568.0f);  // closer to the right one
    // Without the adjustment flag, the first enemy in child order whose box holds the point wins.
    // With it, an enemy whose answer equals the number comes first, and failing that the nearest.
    EXPECT_EQ(session._isHit(between, 2.0f, false, 22), left);
    EXPECT_EQ(session._isHit(between, 2.0f, true, 22), right);
    EXPECT_EQ(session._isHit(between, 2.0f, true, 99), right) << "else the closest centre";
    EXPECT_EQ(session._isHit(between, 2.0f, true, 11), left);
    // A matching answer does not help when the touch lies outside the box.
    EXPECT_EQ(session._isHit(at(0.5f, 0.2f), 2.0f, true, 11), nullptr);
    session.m_isPause = true;
    EXPECT_EQ(session._isHit(between, 2.0f, false, 11), nullptr) << "a paused field is untouchable";
    session.m_isPause = false;

    struct Case {
        bool autoAjust;
        eng::Vec2 touch;
        CTilvEnemy* target;
    };
    // The first adjustment widens the search too: 1.5 times further out still finds the answer.
    const eng::Vec2 wide(right->getPositionX() + 90.0f, right->getPositionY());
    // The height is 255.6, under the middle at 284. The touch is nearer lowRight and 22 is its
    // answer, so lowLeft can win here only by plain child order.
    const eng::Vec2 low(0.5f * 320.0f, 0.45f * 568.0f);  // below the half: no adjustment
    CTilvEnemy* lowLeft = addEnemy(eng::Vec2(0.35f * 320.0f, 0.45f * 568.0f), 11);
    CTilvEnemy* lowRight = addEnemy(eng::Vec2(0.6f * 320.0f, 0.45f * 568.0f), 22);
    for (Case c : {Case{false, between, left}, Case{true, between, right},
                   Case{false, wide, nullptr}, Case{true, wide, right}, Case{true, low, lowLeft}}) {
        SCOPED_TRACE(std::string("auto adjust ") + (c.autoAjust ? "on" : "off"));
        CTilvSaveData::GetInstance().setAutoAjust0Enable(c.autoAjust);
        // Each case starts from whole enemies: an answered one takes no second volley.
        for (CTilvEnemy* e : {left, right, lowLeft, lowRight}) {
            e->m_inputNumber = 0;
            e->m_isBreak = false;
        }
        type(22);
        session.touchBegan(c.touch);
        // All four enemies are checked, so a volley landing on the wrong one is noticed as well as
        // a missing one.
        for (CTilvEnemy* e : {left, right, lowLeft, lowRight}) {
            EXPECT_EQ(e->m_inputNumber, e == c.target ? 22 : 0);
        }
        // Latch and entry are put back by hand because one of the cases hits nothing, and the next
        // must start from the same state as the others.
        session.m_isFired = false;
        keypad.finish();
    }
}

TEST_F(FieldTest, TheSecondAdjustmentRetriesWithTheNeighbourReading) {
    for (bool autoAjust : {false, true}) {
        SCOPED_TRACE(autoAjust ? "on" : "off");
        CTilvSaveData::GetInstance().setAutoAjust1Enable(autoAjust);
        CTilvEnemy* enemy = addEnemy(at(0.5f, 0.8f), 56);
        // 55 was typed, its second 5 close to the 6.
        keypad.inputDigits = {5, 5, -1, -1, -1, -1, -1, -1, -1, -1};
        // The keypad keeps two readings of one entry: the digits as tapped and a neighbouring
        // digit for each. They are written directly, so the pair 55 and 56 does not depend on
        // exact touch points.
        keypad.inputSubDigits = {5, 6, -1, -1, -1, -1, -1, -1, -1, -1};
        keypad.inputNumber = 55;
        keypad.inputSubNumber = 56;
        CTilvEnemy* target = session.updateEnemyHitCheck(55, enemy->getPosition(), 1.0f, false);
        EXPECT_EQ(target, enemy);
        // The enemy wants 56. With the adjustment off it receives 55 and survives; with it on, the
        // second reading replaces the first, breaks the enemy and is shown on the display.
        EXPECT_EQ(enemy->m_inputNumber, autoAjust ? 56 : 55);
        EXPECT_EQ(enemy->m_isBreak, autoAjust);
        EXPECT_EQ(displayText(), autoAjust ? "56" : "");
        // The next round puts its enemy at the same spot, and an older one left there would come
        // first in child order.
        enemy->removeFromParent();
        session.m_isFired = false;
        keypad.finish();
    }
}

TEST_F(FieldTest, AnAnsweredEnemyTakesNoSecondVolleyWhileItShatters) {
    // Touch boxes overlap; the answered one comes first in child order.
    CTilvEnemy* answered = addEnemy(at(0.4f, 0.8f), 5);
    CTilvEnemy* behind = addEnemy(at(0.55f, 0.8f), 7);
    const eng::Vec2 between(0.47f * 320.0f, 0.8f * 568.0f);
    type(5);
    session.touchBegan(answered->getPosition());
    ASSERT_TRUE(answered->m_isBreak);

    // Inside its reaction time the next answer goes to the whole enemy behind it...
    type(7);
    // The touch at x = 150.4 is 22.4 points from the answered enemy at 128 and 25.6 from the one
    // at 176. The broken enemy would win by order and by distance, so it must have been passed
    // over.
    session.touchBegan(between);
    EXPECT_EQ(behind->m_inputNumber, 7);
    EXPECT_TRUE(behind->m_isBreak);
    EXPECT_EQ(session.m_conbo, 1);
    // ...and the same answer again scores nothing more.
    type(5);
    session.touchBegan(answered->getPosition());
    EXPECT_EQ(answered->m_inputNumber, 5);
    // A second award would have raised the combo to 2. It stays at 1, and the total is 100 for the
    // first enemy plus 200 for the second.
    EXPECT_EQ(session.m_conbo, 1);
    frames(90);
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 100 + 200) << "one award per enemy";

    // Entry points still keep clear of shattering enemies.
    CTilvEnemy* dying = addEnemy(at(0.3f, 0.5f), 9);
    dying->m_isBreak = true;
    // Asked directly like this, _isHit() still reports a broken enemy, although the touches above
    // pass it by. Code that looks for a free place depends on that.
    EXPECT_EQ(session._isHit(dying->getPosition(), 2.5f, false, 0), dying);
}

TEST_F(FieldTest, ArrowsGoOnTheFirstWholeEnemiesAndComeOffAll) {
    CTilvEnemy* broken = addEnemy(at(0.2f, 0.8f), 1);
    broken->m_isBreak = true;
    CTilvEnemy* first = addEnemy(at(0.4f, 0.8f), 2);
    CTilvEnemy* second = addEnemy(at(0.6f, 0.8f), 3);
    CTilvEnemy* third = addEnemy(at(0.8f, 0.8f), 4);
    // Two arrows are asked for. The broken enemy is skipped without using one up, so they land on
    // the second and third children and the fourth gets none.
    session.setArrow(kArrowDirectionLeft, 2);
    EXPECT_EQ(broken->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_NE(first->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_NE(second->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    EXPECT_EQ(third->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    session.clearArrow();
    for (CTilvEnemy* e : {broken, first, second, third}) {
        EXPECT_EQ(e->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);
    }
}

TEST_F(FieldTest, TheTutorialDecidesWhetherEnemiesMayBeHit) {
    CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    tutorial.tutorialRunning = true;
    tutorial.enemiesHittable = false;
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.8f), 2);
    EXPECT_EQ(session.updateEnemyHitCheck(2, enemy->getPosition(), 1.0f, false), nullptr);
    tutorial.enemiesHittable = true;
    // The call is identical to the one before and differs only in the tutorial flag, with the
    // touch on the enemy's exact centre both times.
    EXPECT_EQ(session.updateEnemyHitCheck(2, enemy->getPosition(), 1.0f, false), enemy);
}

TEST_F(FieldTest, AnEnemyTouchingAKeyBreaksAndCostsFiveSeconds) {
    // Unenlarged: contact inside a quarter of the enemy's width plus 0.8 x 0.8 / 2 of the key's.
    CTilvSaveData::GetInstance().setNumberCircleSizeupEnable(false);
    CTilvSaveData::GetInstance().setEnemyCircleSizeupEnable(false);
    // The keys are rebuilt after the size settings change, so that they and the enemies created
    // below have the plain sizes used in the reach sum.
    rebuildKeys(true);
    // This comes to 0.57 of kDiscPoints, 0.25 from the enemy and 0.32 from the key. One enemy is
    // placed half a point inside that distance and the other half a point outside.
    const float reach = kDiscPoints * 0.25f + kDiscPoints * 0.8f * 0.8f * 0.5f;
    const eng::Vec2 zero = keypad.getNode(0)->getPosition();
    CTilvEnemy* near = addEnemy(eng::Vec2(zero.x, zero.y + reach - 0.5f), 1);
    CTilvEnemy* clear = addEnemy(eng::Vec2(zero.x + reach + 0.5f, zero.y), 2);
    CTilvGameTimer::GetInstance().m_time = 30.0f;

    session.updateEnemyAndInputNumberHitCheck();
    EXPECT_TRUE(near->m_isBreak);
    EXPECT_FALSE(clear->m_isBreak);
    EXPECT_FLOAT_EQ(CTilvGameTimer::GetInstance().m_time, 25.0f);
    session.updateEnemyAndInputNumberHitCheck();
    EXPECT_FLOAT_EQ(CTilvGameTimer::GetInstance().m_time, 25.0f) << "a broken enemy counts once";

    // A key still sliding in cannot be touched.
    keypad.getNode(0)->setSlideInAction(0.0f);
    // The sliding key is put back at its resting place, so the enemy sits exactly on it. Distance
    // then cannot explain the missing contact; the slide must.
    keypad.getNode(0)->setPosition(zero);
    CTilvEnemy* late = addEnemy(zero, 3);
    session.updateEnemyAndInputNumberHitCheck();
    EXPECT_FALSE(late->m_isBreak);
}

TEST_F(FieldTest, EntriesWaitForTheFieldAndComeAtOnceForATypedAnswer) {
    const float frame = 1.0f / 60.0f;
    session.updateEnemyEntry(frame);
    ASSERT_EQ(session.getEnemyNum(false), 1) << "an empty field gets an enemy at once";
    auto* first = dynamic_cast<CTilvEnemy*>(session.m_enemyLayer->getChildren()[0]);
    EXPECT_NEAR(first->getPositionY(), 0.85f * 568.0f, 1e-3f);
    // The column counts tenths of the screen width, so column 3 would stand at x = 96.
    EXPECT_NEAR(first->getPositionX(), session.m_entryColumn * 0.1f * 320.0f, 1e-3f);
    // 170 frames are about 2.83 s, just short of the 3 s wait.
    for (int i = 0; i < 170; ++i) {
        session.updateEnemyEntry(frame);
    }
    EXPECT_EQ(session.getEnemyNum(false), 1) << "the next one waits 3 s";
    type(first->m_answer);
    session.updateEnemyEntry(frame);
    EXPECT_EQ(session.getEnemyNum(false), 2) << "the last enemy's answer is typed: the next comes";

    // Five enemies not yet shot at hold the entries, however long the player waits.
    keypad.finish();
    session.m_enemyLayer->removeAllChildren();
    for (int i = 0; i < 5; ++i) {
        addEnemy(eng::Vec2(40.0f + 60.0f * i, 200.0f), 100 + i);
    }
    // 600 frames are 10 s, more than three full waits, so the time alone would have let further
    // enemies in.
    for (int i = 0; i < 600; ++i) {
        session.updateEnemyEntry(frame);
    }
    EXPECT_EQ(session.getEnemyNum(true), 5);
    EXPECT_EQ(session.getEnemyNum(false), 5);

    // One shot at with a wrong number no longer counts: more than five may stand.
    auto* shot = dynamic_cast<CTilvEnemy*>(session.m_enemyLayer->getChildren()[0]);
    // This is the enemy whose answer is 100, so 7 is wrong and it stays on the field.
    shot->m_inputNumber = 7;
    shot->hit(0.45f, 0);
    EXPECT_EQ(session.getEnemyNum(true), 4);
    EXPECT_EQ(session.getEnemyNum(false), 5);
    // 200 frames are about 3.3 s, room for a single entry. That brings the enemies not yet shot at
    // back to five, which holds the next one.
    for (int i = 0; i < 200; ++i) {
        session.updateEnemyEntry(frame);
    }
    EXPECT_EQ(session.getEnemyNum(false), 6);
    EXPECT_EQ(session.getEnemyNum(true), 5);
}

TEST_F(FieldTest, AGameRunsTheKeypadEntriesContactAndClockFrameByFrame) {
    const float frame = 1.0f / 60.0f;
    // One session update is paired with one frame of the scene, so game logic and running actions
    // advance together.
    auto step = [&](int count) {
        for (int i = 0; i < count; ++i) {
            session.update(frame, scene.get());
            frames(1);
        }
    };
    scene->addChild(session.m_displayLayer.get(), 110);
    session.m_state = GM::kGameStateIdle;
    // Keys placed by the fixture are removed first. Otherwise the count of one for each tag below
    // would not show that starting a game builds the keypad exactly once.
    session.m_numberLayer->removeAllChildren();
    session.toStartActiveGame();
    for (int tag = 100; tag <= 110; ++tag) {
        EXPECT_EQ(countKeypadTag(tag), 1) << tag;
    }
    // Sixty frames make one second; the extra one steps clearly past the change to active play.
    step(61);
    ASSERT_EQ(session.m_state, GM::kGameStateActive);
    EXPECT_EQ(session.getEnemyNum(false), 1) << "the first enemy enters with play";
    step(90);  // the keys have landed

    const eng::Vec2 zero = keypad.getNode(0)->getPosition();
    CTilvEnemy* falling = addEnemy(eng::Vec2(zero.x, zero.y + 70.0f), 1);
    const float before = CTilvGameTimer::GetInstance().m_time;
    int waited = 0;
    // The limit of 600 frames ends the loop if contact does not happen, and the check after it
    // then fails.
    while (!falling->m_isBreak && waited < 600) {
        step(1);
        ++waited;
    }
    EXPECT_TRUE(falling->m_isBreak) << "it fell onto the 0 key";
    // The clock loses the time waited as well as the penalty: a contact after 120 frames would
    // cost 2 + 5 = 7 s.
    EXPECT_NEAR(CTilvGameTimer::GetInstance().m_time, before - waited * frame - 5.0f, 1e-3f);

    // 0.01 s is less than one frame of about 0.0167 s, so a single step runs the clock out.
    CTilvGameTimer::GetInstance().m_time = 0.01f;
    step(1);
    EXPECT_EQ(session.m_state, GM::kGameStateEnd);
    EXPECT_NE(keypad.getNode(5)->getActionByTag(CTilvCircle::kActionTagSlide), nullptr)
        << "the keys fall out";
    // Just over half a second carries the end state back to idle and removes the timer. The score
    // stays for the next stretch of the same length.
    step(31);
    EXPECT_EQ(session.m_state, GM::kGameStateIdle);
    EXPECT_EQ(session.m_displayLayer->getChildByTag(GM::kTagTimer), nullptr);
    EXPECT_EQ(CTilvScore::GetInstance().m_displayScore, CTilvScore::GetInstance().m_score)
        << "the score shows whole before it goes";
    step(31);
    EXPECT_EQ(session.m_displayLayer->getChildByTag(GM::kTagScore), nullptr);
    step(120);
    EXPECT_EQ(countKeypadTag(105), 0) << "and remove themselves";
}

// The game's own cue sheet on a loopback output, to hear what the keypad plays.
class FieldSoundTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // The search paths must be in place before the sound setup looks for its cue sheet. They
        // are relative, so the test has to run where those folders are. The assertion below
        // confirms that the sheet was loaded.
        eng::FileUtils::getInstance().setSearchPaths({"font", "image", "particle", "sound"});
        device.initializeLoopback(44100);
        CTilvSound::GetInstance().init();
        ASSERT_TRUE(device.hasCue(CTilvSound::kCueCancel));
    }
    void TearDown() override {
        // finalize() is repeated until the device reports that it is down, so that an open device
        // is not carried into the next test.
        while (device.isInitialized()) {
            device.finalize();
        }
        FieldTest::TearDown();
    }
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
};

TEST_F(FieldSoundTest, DigitsSoundAtOnceAndTheCancelSoundFollowsAStrayTap) {
    const float frame = 1.0f / 60.0f;
    // The loop below runs for at most 60 frames, one second, so the game cannot end by the clock
    // while the cancel sound is awaited.
    CTilvGameTimer::GetInstance().m_time = 60.0f;
    tapDigit(7);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueKeypadFirst + 7);
    tapDigit(3);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueKeypadFirst + 3);
    EXPECT_TRUE(session.touchBegan(eng::Vec2(160.0f, 400.0f)));  // no enemy, no key
    EXPECT_EQ(keypad.getInputNumber(), 0);
    // This counter hides the helper of the same name inside the test. The waiting time is advanced
    // by session.update() alone.
    int frames = 0;
    while (device.getLastEffectCue() != CTilvSound::kCueCancel && frames < 60) {
        session.update(frame, scene.get());
        ++frames;
    }
    // 0.2 s on: the frame where the wait runs out (12 x 1/60 lands on 0 within float error).
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);

    // A full entry plays nothing for the tap it refuses.
    keypad.finish();
    // Ten digits fill the entry. An accepted 2 would make the last cue kCueKeypadFirst + 2, so
    // finding + 1 shows that the tap was refused in silence.
    for (int i = 0; i < 10; ++i) {
        tapDigit(1);
    }
    device.stopEffects();
    tapDigit(2);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueKeypadFirst + 1);
}

}  // namespace
