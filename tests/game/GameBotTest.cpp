#include "game/harness/GameBot.h"

#include <gtest/gtest.h>

#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvInputNumber.h"
#include "tests/game/fakes/PlayfieldTestBase.h"

namespace {

using GM = CTilvGameManager;

class GameBotTest : public PlayfieldTestBase {
protected:
    CTilvEnemy* addEnemy(eng::Vec2 position, int answer) {
        CTilvEnemy* enemy = CTilvEnemy::create(position, 0, session.m_moveDuration);
        enemy->m_answer = answer;
        session.m_enemyLayer->addChild(enemy);
        return enemy;
    }
    // Lets the bot play `calls` frames, its taps going to the session as touches do.
    void play(GameBot& bot, int calls) {
        for (int i = 0; i < calls && !session.m_isPause; ++i) {
            if (const auto tap = bot.nextTap()) {
                session.touchBegan(*tap);
            }
        }
    }
    GM& session = GM::GetInstance();
};

// An enemy low on the field lies over the keypad: its centre, and points beside the keys, are
// keypad touches. The bot shoots it through a point clear of the keys and never pauses the game.
TEST_F(GameBotTest, ShootsAnEnemyLyingOverTheKeysWithoutPressingOne) {
    for (const bool autoAjust : {false, true}) {
        SCOPED_TRACE(autoAjust ? "with the touch aids" : "without the touch aids");
        CTilvSaveData::GetInstance().setAutoAjust0Enable(autoAjust);
        CTilvSaveData::GetInstance().setAutoAjust1Enable(autoAjust);
        for (const int digit : {CTilvInputNumber::kPauseKey, 5}) {
            session.m_enemyLayer->removeAllChildren();
            session.m_isFired = false;
            CTilvInputNumber::GetInstance().clear();
            eng::Node* key = session.m_numberLayer->getChildByTag(GM::kTagNumberFirst + digit);
            ASSERT_NE(key, nullptr);
            CTilvEnemy* enemy = addEnemy(key->getPosition(), 7);
            GameBot bot(0);
            play(bot, 20);
            EXPECT_FALSE(session.m_isPause) << "key " << digit;
            EXPECT_EQ(enemy->m_inputNumber, 7) << "key " << digit;
            EXPECT_TRUE(enemy->m_isBreak) << "key " << digit;
        }
    }
}

}  // namespace
