#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rand48.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "game/gameplay/CTilvEnemy.h"

// A player for soak runs, benchmarks and tests: it reads the question of the
// lowest whole enemy, types the answer on the keypad and touches the enemy, as
// a fast and accurate human would, with a reaction delay between its taps.
//
// At the human pace it waits as a person does instead: a pause to read each question before
// its first digit, then an interval before each further tap, both drawn from log-normal
// distributions with a floor (figures in HumanPace), from its own generator, so that the game's
// random sequence is not touched.
class GameBot {
public:
    static constexpr int kReactionFrames = 12;

    struct HumanPace {
        static constexpr double kReadMedianMs = 600.0;
        static constexpr double kReadMinimumMs = 350.0;
        static constexpr double kReadSpread = 0.35;  // sigma of the logarithm
        static constexpr double kTapMedianMs = 260.0;
        static constexpr double kTapMinimumMs = 140.0;
        static constexpr double kTapSpread = 0.3;
    };

    explicit GameBot(int reactionFrames = kReactionFrames) : m_reactionFrames(reactionFrames) {}
    // A bot at the human pace, its waits drawn from `seed`.
    static GameBot humanPaced(uint32_t seed);

    // Called once before each frame: the point to tap in this frame, if any.
    std::optional<eng::Vec2> nextTap();

private:
    bool targetIsValid() const;
    bool chooseTarget();
    // Taps `point` now, then waits: before a first digit when `readNext`, else before a tap.
    std::optional<eng::Vec2> tapAfterReaction(const eng::Vec2& point, bool readNext = false);
    int waitFrames(bool read);
    // A point that touches this enemy and no key (an enemy low on the field lies over the
    // keypad, where a tap on its centre would press a key, the pause key even), nearest to its
    // centre; none when every point of it is covered.
    static std::optional<eng::Vec2> tapPointOn(const CTilvEnemy* enemy);
    // A point on neither a key nor an enemy: tapping it throws the entry away.
    static std::optional<eng::Vec2> emptySpot();

    int m_reactionFrames;
    bool m_human = false;
    eng::Rand48 m_random;
    int m_wait = 0;
    eng::RefPtr<CTilvEnemy> m_target;
    std::vector<int> m_digits;
    size_t m_nextDigit = 0;
};
