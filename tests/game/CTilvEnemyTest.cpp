/*
 * Exercises a falling enemy from creation to removal: its question, its fall, right and wrong
 * answers, and contact with the keypad. An answer is written into m_inputNumber before hit()
 * compares it with m_answer. The results then show up in the enemy's own flags and actions, in the
 * singleton score, timer and combo, and in the scene's position. Timed checks call startClock()
 * first, since runUntil() takes seconds counted from that call. Tests read on both sides of a
 * moment, such as 0.43 and 0.45 s, to pin down when something happens.
 */
#include "game/gameplay/CTilvEnemy.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/action/Speed.h"
#include "engine/scene/Label.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

// Holds helpers that read state from outside the enemy: its move action, its layer, the stage
// credits and the labels placed directly in the scene.
class EnemyTest : public PlayfieldTestBase {
protected:
    // Creation takes the level and move duration from the session, so a test that changes the
    // session must do so before calling this. The layer is the enemy's parent, and inLayer()
    // depends on that.
    CTilvEnemy* addEnemy(eng::Vec2 position) {
        CTilvEnemy* enemy = CTilvEnemy::create(position, GM::GetInstance().m_level,
                                               GM::GetInstance().m_moveDuration);
        GM::GetInstance().m_enemyLayer->addChild(enemy);
        return enemy;
    }
    // Returns -1 when there is no move action or it is not an eng::Speed. A check for 0 therefore
    // proves that the action still exists and is halted, not that it is gone.
    static float speedOf(const CTilvEnemy* enemy) {
        auto* move = dynamic_cast<eng::Speed*>(enemy->getActionByTag(CTilvCircle::kActionTagMove));
        return move != nullptr ? move->getSpeed() : -1.0f;
    }
    // Compares addresses without reading through the pointer, so it can still be asked about an
    // enemy that has already left the layer.
    static bool inLayer(const CTilvEnemy* enemy) {
        for (eng::Node* child : GM::GetInstance().m_enemyLayer->getChildren()) {
            if (child == enemy) {
                return true;
            }
        }
        return false;
    }
    // The answer count is kept per stage, so the figure follows m_stageIndex. Tests compare it
    // with an earlier reading instead of expecting an absolute value.
    static float credits() {
        return CTilvQuestion::GetInstance().getStageAnswerNum(GM::GetInstance().m_stageIndex);
    }
    // Searches direct children of the scene and needs the whole text to match. Labels nested
    // deeper, such as an enemy's own question label, are not found.
    eng::Label* findLabel(const std::string& text) const {
        for (eng::Node* child : scene->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            if (label != nullptr && label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(EnemyTest, CarriesANewQuestionInItsModesColour) {
    GM& session = GM::GetInstance();
    session.m_gameMode = GM::kGameModePractice;
    session.m_practiceMode = GM::kPracticeModeMul;
    // The mode is chosen before creation because the question and its colour are expected to be
    // settled once the enemy exists.
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
    const CTilvQuestion& question = CTilvQuestion::GetInstance();
    EXPECT_EQ(enemy->getTag(), 200);
    EXPECT_EQ(enemy->m_answer, question.getAnswer());
    EXPECT_TRUE(enemy->checkAnswer(question.getAnswer()));
    EXPECT_EQ(enemy->m_inputNumber, 0);
    EXPECT_FALSE(enemy->m_isBreak);
    ASSERT_NE(enemy->getButtonLabel(), nullptr);
    EXPECT_EQ(enemy->getButtonLabel()->getString(), question.getQuestionText());
    EXPECT_EQ(enemy->getButtonLabel()->getColor(), GM::getColor(GM::kPracticeModeMul));
    EXPECT_FLOAT_EQ(enemy->getScale(), 1.2f) << "enemy enlargement is on by default";
    // The setting changes between two creations, so the second enemy shows its effect: 1.0 in
    // place of 1.2.
    CTilvSaveData::GetInstance().setEnemyCircleSizeupEnable(false);
    EXPECT_FLOAT_EQ(addEnemy(at(0.2f, 0.85f))->getScale(), 1.0f);
}

TEST_F(EnemyTest, FallsToTheBottomEdgeInItsMoveDurationThenFadesAndGoes) {
    struct Case {
        bool singleHand;
        float seconds;
    };
    // One-handed play runs at 0.37 of normal speed, so the same path takes 26 / 0.37, about 70.3
    // s.
    for (Case c : {Case{false, 26.0f}, Case{true, 26.0f / 0.37f}}) {
        SCOPED_TRACE(c.singleHand ? "single hand" : "two hands");
        CTilvSaveData::GetInstance().setSingleHandEnable(c.singleHand);
        CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
        startClock();
        // The start height is 0.85 x 568 = 482.8 points. At an even pace, 0.05 s before the end
        // leaves about 0.9 points to fall, or 0.3 one-handed, both above the 0.1 limit.
        runUntil(c.seconds - 0.05f);
        EXPECT_GT(enemy->getPositionY(), 0.1f);
        runUntil(c.seconds + 0.02f);
        EXPECT_NEAR(enemy->getPositionY(), 0.0f, 1e-3f);
        EXPECT_NEAR(enemy->getPositionX(), 160.0f, 1e-3f);
        EXPECT_TRUE(inLayer(enemy));
        // The fade is slowed like the fall: 1 s with two hands, 1 / 0.37 or about 2.7 s with one.
        // The extra 0.05 s allows for frame steps.
        runUntil(c.seconds + 1.0f / (c.singleHand ? 0.37f : 1.0f) + 0.05f);
        EXPECT_FALSE(inLayer(enemy)) << "it fades out and removes itself";
    }
}

TEST_F(EnemyTest, ATutorialEnemyStopsAtSevenTenthsAndStays) {
    CTilvTutorialManager::GetInstance().tutorialRunning = true;
    CTilvSaveData::GetInstance().setSingleHandEnable(true);
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
    EXPECT_EQ(enemy->m_answer, 2) << "tutorial enemies carry 1 + 1";
    startClock();
    // Two seconds beyond the full 26 s fall would be enough for an ordinary two-handed enemy to
    // fade and go, so still being in the layer shows that this one stays.
    runUntil(26.0f + 2.0f);
    // 0.7 x 568 is 397.6, which is 85.2 points below the starting height of 482.8.
    EXPECT_NEAR(enemy->getPositionY(), 0.7f * 568.0f, 1e-2f);
    EXPECT_TRUE(inLayer(enemy));
}

TEST_F(EnemyTest, TheRightAnswerShattersItAfterTheReactionTimeForPointsAndCredits) {
    GM& session = GM::GetInstance();
    CTilvEnemy* first = addEnemy(at(0.3f, 0.85f));
    CTilvEnemy* second = addEnemy(at(0.7f, 0.85f));
    const float creditsBefore = credits();

    // hit() takes no answer as an argument; it judges the number already stored in the enemy.
    // Calling it first would judge a stale entry.
    first->m_inputNumber = first->m_answer;
    EXPECT_TRUE(first->hit(0.45f, 0));
    EXPECT_TRUE(first->m_isBreak);
    EXPECT_TRUE(first->slideLocked);
    EXPECT_FLOAT_EQ(speedOf(first), 0.0f) << "the fall stops";
    // The first right answer opens the two-second combo window but leaves the count at 0. A later
    // answer inside the window raises it.
    EXPECT_EQ(session.m_conbo, 0);
    EXPECT_FLOAT_EQ(session.m_conboTime, 2.0f);
    EXPECT_FLOAT_EQ(credits(), creditsBefore + 1.0f);
    startClock();
    runUntil(0.43f);
    // The sprite is used as the sign of shattering. The enemy node itself outlives it, which is
    // why first can still be read at 0.45 s.
    EXPECT_NE(first->getSprite(), nullptr);
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 0);
    runUntil(0.45f);
    EXPECT_EQ(first->getSprite(), nullptr) << "shattered";
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 100);

    // The next right answer inside the combo window is worth more and credits twice.
    second->m_inputNumber = second->m_answer;
    // This comes 0.45 s into the 2 s window, so the combo becomes 1. Credits go up by 1 and then
    // 2, making 3, and points by 100 and then 200, making 300.
    EXPECT_TRUE(second->hit(0.45f, 0));
    EXPECT_EQ(session.m_conbo, 1);
    EXPECT_FLOAT_EQ(credits(), creditsBefore + 3.0f);
    startClock();
    runUntil(0.45f);
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 300);
    runUntil(1.5f);
    // By now both nodes have had time to remove themselves, so from here the pointers serve for
    // address comparison and nothing else.
    EXPECT_FALSE(inLayer(first));
    EXPECT_FALSE(inLayer(second));
}

TEST_F(EnemyTest, ATutorialAnswerScoresAndCreditsNothing) {
    CTilvTutorialManager::GetInstance().tutorialRunning = true;
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
    const float creditsBefore = credits();
    // 2 is the right answer because tutorial enemies ask 1 + 1. The run to 0.5 s passes the 0.45 s
    // mark at which an ordinary enemy would have scored.
    enemy->m_inputNumber = 2;
    EXPECT_TRUE(enemy->hit(0.45f, 0));
    startClock();
    runUntil(0.5f);
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 0);
    EXPECT_FLOAT_EQ(credits(), creditsBefore);
}

TEST_F(EnemyTest, AWrongAnswerCounterAttacksThenFallsOnFaster) {
    struct Case {
        bool singleHand;
        float speed;
    };
    // The faster fall is still scaled for one-handed play: 1.2 x 0.37 = 0.444.
    for (Case c : {Case{false, 1.2f}, Case{true, 1.2f * 0.37f}}) {
        SCOPED_TRACE(c.singleHand ? "single hand" : "two hands");
        CTilvSaveData::GetInstance().setSingleHandEnable(c.singleHand);
        GM& session = GM::GetInstance();
        // A running combo is set up so that the reset to 0 after the wrong answer can be seen.
        session.m_conbo = 4;
        session.m_conboTime = 1.0f;
        CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
        // Lets the enemy fall for a while, so the hold is tested in mid-fall and not at its entry
        // position.
        frames(30);
        const int wrong = enemy->m_answer + 1;
        enemy->m_inputNumber = wrong;
        EXPECT_FALSE(enemy->hit(0.45f, 0));
        EXPECT_FALSE(enemy->m_isBreak);
        EXPECT_EQ(session.m_conbo, 0);
        EXPECT_NE(findLabel(std::to_string(wrong)), nullptr) << "the wrong number shows";
        const float y = enemy->getPositionY();
        startClock();
        runUntil(0.43f);
        EXPECT_FLOAT_EQ(enemy->getPositionY(), y) << "it holds still for the reaction time";
        runUntil(0.45f);
        EXPECT_FLOAT_EQ(speedOf(enemy), c.speed);
        runUntil(0.6f);
        EXPECT_LT(enemy->getPositionY(), y);
        EXPECT_NE(enemy->getSprite(), nullptr) << "still whole, it may be shot again";
        // Clears the field for the next case, which puts its enemy at the same place.
        enemy->removeFromParent();
    }
}

TEST_F(EnemyTest, EveryVolleyHoldsItForItsOwnReactionTime) {
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.85f));
    enemy->m_inputNumber = enemy->m_answer + 1;
    EXPECT_FALSE(enemy->hit(0.45f, 0));
    startClock();
    runUntil(0.2f);
    // A second wrong volley: the first one's pause must not end the second's early.
    EXPECT_FALSE(enemy->hit(0.45f, 0));
    const float y = enemy->getPositionY();
    startClock();
    // Counted from the second hit, the first pause would have ended at 0.45 - 0.2 = 0.25 s.
    // Reading at 0.4 s falls after that and before the second pause ends at 0.45 s, so a leftover
    // timer would show as movement.
    runUntil(0.4f);
    EXPECT_FLOAT_EQ(speedOf(enemy), 0.0f);
    EXPECT_FLOAT_EQ(enemy->getPositionY(), y);

    // The right answer inside the pause: the counter-attack never comes, the enemy only shatters.
    enemy->m_inputNumber = enemy->m_answer;
    // The second counter-attack was due 0.05 s after this point. The attack action has to be gone
    // straight after hit(), or it would set the enemy falling again while it waits to shatter.
    EXPECT_TRUE(enemy->hit(0.45f, 0));
    EXPECT_EQ(enemy->getActionByTag(CTilvCircle::kActionTagAttack), nullptr);
    startClock();
    runUntil(0.3f);
    EXPECT_FLOAT_EQ(speedOf(enemy), 0.0f) << "its tap jitters it, but it does not fall";
}

TEST_F(EnemyTest, KeypadContactShattersItAtOnceForNothingAndShakesTheScene) {
    GM& session = GM::GetInstance();
    session.m_conbo = 3;
    session.m_conboTime = 1.0f;
    // 3 - 5 gives -2: the penalty is not cut off at zero.
    CTilvGameTimer::GetInstance().m_time = 3.0f;
    CTilvEnemy* enemy = addEnemy(at(0.5f, 0.5f));
    enemy->breakHit();
    EXPECT_FLOAT_EQ(CTilvGameTimer::GetInstance().m_time, -2.0f)
        << "the full five seconds, even with less left";
    EXPECT_TRUE(enemy->m_isBreak);
    EXPECT_FLOAT_EQ(speedOf(enemy), 0.0f);
    // Two frames catch the jolt under way; three more reach the shatter. The scene position has to
    // be read early because it returns to zero afterwards.
    frames(2);
    EXPECT_NE(scene->getPosition(), eng::Vec2()) << "the scene jolts";
    frames(3);
    EXPECT_EQ(enemy->getSprite(), nullptr) << "shattered with the break's short lead";
    EXPECT_EQ(CTilvScore::GetInstance().m_score, 0);
    EXPECT_EQ(session.m_conbo, 3) << "the combo is not touched";
    frames(60);
    EXPECT_FALSE(inLayer(enemy));
    // The contact jolt and the shatter's own shake overlap; together they still leave the
    // scene where it rests.
    EXPECT_EQ(scene->getPosition(), eng::Vec2());
}

// A second contact made while the first one's jolt runs starts its own jolt a frame later; the
// first may end in between. Whatever the frame, the field comes back to where it rests, or
// every later touch would land beside what it aims at.
TEST_F(EnemyTest, ContactsInQuickSuccessionLeaveTheSceneWhereItRests) {
    // Steps the second contact through 20 different moments of the first jolt. The scene is not
    // reset between rounds, so an offset left by one gap would carry into the next, and the exact
    // comparison would catch it.
    for (int gap = 1; gap <= 20; ++gap) {
        addEnemy(at(0.3f, 0.5f))->breakHit();
        frames(gap);
        addEnemy(at(0.7f, 0.5f))->breakHit();
        // Ninety frames let both jolts and both shatters finish before the position is read.
        frames(90);
        EXPECT_EQ(scene->getPosition(), eng::Vec2()) << "second contact " << gap << " frames on";
    }
}

}  // namespace
