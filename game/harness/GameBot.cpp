/*
 * Plays the game through taps alone: nextTap is called over and over and returns a point to touch,
 * or nothing. It picks the lowest enemy it can hit, taps the digits of the answer, checks the
 * entry and then taps the enemy. After each tap a wait is counted down, fixed or drawn at random
 * for a human pace. The chosen enemy and the next digit are kept between calls, and both are
 * checked against the game again, since an enemy can vanish or a tap can miss.
 */
#include "game/harness/GameBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

namespace {

// Digits come off the low end and go in at the front, so 407 gives 4, 0, 7. The loop body runs
// before its test, so 0 gives one digit instead of none. The number must not be negative.
std::vector<int> digitsOf(int n) {
    std::vector<int> digits;
    do {
        digits.insert(digits.begin(), n % 10);
        n /= 10;
    } while (n > 0);
    return digits;
}

// How finely the bot looks over an enemy for a point clear of the keys.
constexpr float kTapSearchStep = 4.0f;

// The keypad takes a touch that misses every enemy within its keys' wider touch boxes.
bool nearAKey(const eng::Vec2& p) {
    const float reach = CTilvDefine::getInstance()->m_numberHitScale;
    for (eng::Node* child : CTilvGameManager::GetInstance().m_numberLayer->getChildren()) {
        const int tag = child->getTag();
        auto* key = dynamic_cast<CTilvCircle*>(child);
        if (tag >= CTilvGameManager::kTagNumberFirst && tag <= CTilvGameManager::kTagNumberPause &&
            key != nullptr && key->isHit(p, reach)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<eng::Vec2> GameBot::tapPointOn(const CTilvEnemy* enemy) {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    const float scale = CTilvDefine::getInstance()->m_enemyTouchScale;
    const eng::Vec2 centre = enemy->getWorldPosition();
    auto clear = [&](const eng::Vec2& p) {
        // A point counts only if the keypad does not take it and the hit test names this very
        // enemy, so a spot covered by another enemy is refused.
        return !gm.isTouchInputNumber(p) && gm._isHit(p, scale, false, 0) == enemy;
    };
    if (clear(centre)) {
        return centre;
    }
    // Half the touch width: a sprite 50 wide at scale 1.2 gives 30, searched from -30 to 30 both
    // ways. Without a sprite the search is just the centre, which has already failed.
    const float reach = enemy->getSprite() != nullptr
                            ? enemy->getSprite()->getContentSize().width * scale * 0.5f
                            : 0.0f;
    std::optional<eng::Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float dy = -reach; dy <= reach; dy += kTapSearchStep) {
        for (float dx = -reach; dx <= reach; dx += kTapSearchStep) {
            const float distance = dx * dx + dy * dy;
            const eng::Vec2 p(centre.x + dx, centre.y + dy);
            // The distance is compared first, so the hit tests run only for points nearer than the
            // best one so far.
            if (distance < bestDistance && clear(p)) {
                best = p;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// A target can leave the scene, break or receive a number between two calls, so it is checked
// again before each step.
bool GameBot::targetIsValid() const {
    return m_target && m_target->getParent() != nullptr && !m_target->m_isBreak &&
           m_target->m_inputNumber == 0;
}

bool GameBot::chooseTarget() {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    m_target.reset();
    float lowest = std::numeric_limits<float>::max();
    for (eng::Node* child : gm.m_enemyLayer->getChildren()) {
        auto* enemy = dynamic_cast<CTilvEnemy*>(child);
        // Negative answers are left out because they cannot be split into digits, and enemies
        // without a free tap point because the answer could not be delivered.
        if (enemy == nullptr || enemy->m_isBreak || enemy->m_inputNumber != 0 ||
            enemy->m_answer < 0 || !tapPointOn(enemy)) {
            continue;
        }
        const float y = enemy->getWorldPosition().y;
        // The smallest height wins; of two enemies at the same height the first in the list stays.
        if (y < lowest) {
            lowest = y;
            m_target = enemy;
        }
    }
    if (!m_target) {
        return false;
    }
    m_digits = digitsOf(m_target->m_answer);
    m_nextDigit = 0;
    return true;
}

GameBot GameBot::humanPaced(uint32_t seed) {
    GameBot bot;
    bot.m_human = true;
    // Seeded before the first wait, which already draws from this generator, so the same seed
    // gives the same delays.
    bot.m_random.seed48(static_cast<long>(seed));
    bot.m_wait = bot.waitFrames(true);
    return bot;
}

int GameBot::waitFrames(bool read) {
    if (!m_human) {
        return m_reactionFrames;
    }
    // A log-normal draw (Box-Muller), cut at the floor, rounded up to whole frames. Only the
    // bot's timing rests on it, never the game's play.
    constexpr double kTwoPi = 6.283185307179586;
    constexpr double kFrameMs = 1000.0 / 60.0;
    // Turned round from [0, 1) so that the logarithm below never gets 0.
    const double u1 = 1.0 - static_cast<double>(m_random.nextUnit());  // in (0, 1]
    const double u2 = static_cast<double>(m_random.nextUnit());
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
    const double median = read ? HumanPace::kReadMedianMs : HumanPace::kTapMedianMs;
    const double spread = read ? HumanPace::kReadSpread : HumanPace::kTapSpread;
    const double floor = read ? HumanPace::kReadMinimumMs : HumanPace::kTapMinimumMs;
    // A draw of z = 0 gives the median itself, and larger values stretch it by a factor. A result
    // of 490 ms is 29.4 frames, rounded up to 30 and returned as 29.
    const double ms = std::max(floor, median * std::exp(spread * z));
    // The tap lands on the call after the last frame waited.
    return static_cast<int>(std::ceil(ms / kFrameMs)) - 1;
}

// The wait set here follows the tap being returned. It is a reading pause when a new task comes
// next, and the shorter matter of moving to the next key otherwise.
std::optional<eng::Vec2> GameBot::tapAfterReaction(const eng::Vec2& point, bool readNext) {
    m_wait = waitFrames(readNext);
    return point;
}

std::optional<eng::Vec2> GameBot::emptySpot() {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    // Tested with the widened touch size, so that the tap is not drawn to an enemy close by.
    const float wideTouch = CTilvDefine::getInstance()->m_enemyTouchScale *
                            CTilvDefine::getInstance()->m_autoAjustTouchScale;
    // Rows from 560 down to 220, each from left to right in steps of 20; the first free point is
    // taken.
    for (float y = 560.0f; y > 200.0f; y -= 20.0f) {
        for (float x = 10.0f; x < 320.0f; x += 20.0f) {
            const eng::Vec2 p(x, y);
            if (!nearAKey(p) && gm._isHit(p, wideTouch, false, 0) == nullptr) {
                return p;
            }
        }
    }
    return std::nullopt;
}

std::optional<eng::Vec2> GameBot::nextTap() {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    if (gm.m_state != CTilvGameManager::kGameStateActive || gm.m_isPause) {
        // The target is dropped and a fresh reading pause set on each such call, so play resumes
        // with a new look at the board.
        m_target.reset();
        m_wait = waitFrames(true);
        return std::nullopt;
    }
    if (m_wait > 0) {
        --m_wait;
        return std::nullopt;
    }
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    if (!targetIsValid()) {
        if (!chooseTarget()) {
            return std::nullopt;
        }
        if (keypad.getInputNumber() != 0) {
            // Something is typed already (the last target went away): start afresh.
            if (auto spot = emptySpot()) {
                return tapAfterReaction(*spot, true);
            }
        }
    }
    // If no empty spot was found above, typing goes on over the old entry; the comparison after
    // the last digit catches the wrong number.
    if (m_nextDigit < m_digits.size()) {
        CTilvCircle* key = keypad.getNode(m_digits[m_nextDigit]);
        if (key == nullptr) {
            return std::nullopt;
        }
        // Moves on before the tap is known to have worked, so a lost digit shows up only in that
        // comparison.
        ++m_nextDigit;
        return tapAfterReaction(key->getWorldPosition());
    }
    if (keypad.getInputNumber() != m_target->m_answer) {
        // A tap went astray: clear the entry and type the answer again.
        m_nextDigit = 0;
        if (auto spot = emptySpot()) {
            return tapAfterReaction(*spot, true);
        }
        return std::nullopt;
    }
    const auto at = tapPointOn(m_target.get());
    // Let go before the result is checked, so the next call chooses afresh whether or not this tap
    // is made.
    m_target.reset();
    if (!at) {
        // The keypad covers it now: another target, the entry thrown away first.
        return std::nullopt;
    }
    return tapAfterReaction(*at, true);
}
