#pragma once

#include <optional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "game/gameplay/CTilvEnemy.h"

// A player for soak runs, benchmarks and tests: it reads the question of the
// lowest whole enemy, types the answer on the keypad and touches the enemy, as
// a fast and accurate human would, with a reaction delay between its taps.
class GameBot {
public:
    static constexpr int kReactionFrames = 12;

    explicit GameBot(int reactionFrames = kReactionFrames) : m_reactionFrames(reactionFrames) {}

    // Called once before each frame: the point to tap in this frame, if any.
    std::optional<eng::Vec2> nextTap();

private:
    bool targetIsValid() const;
    bool chooseTarget();
    std::optional<eng::Vec2> tapAfterReaction(const eng::Vec2& point);
    // A point that touches this enemy and no key (an enemy low on the field lies over the
    // keypad, where a tap on its centre would press a key, the pause key even), nearest to its
    // centre; none when every point of it is covered.
    static std::optional<eng::Vec2> tapPointOn(const CTilvEnemy* enemy);
    // A point on neither a key nor an enemy: tapping it throws the entry away.
    static std::optional<eng::Vec2> emptySpot();

    int m_reactionFrames;
    int m_wait = 0;
    eng::RefPtr<CTilvEnemy> m_target;
    std::vector<int> m_digits;
    size_t m_nextDigit = 0;
};
