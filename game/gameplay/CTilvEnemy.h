#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "game/app/CTilvGameTypes.h"
#include "game/widgets/CTilvCircle.h"

// One enemy of the play field: a red circle carrying an arithmetic question
// that falls towards the keypad. The right answer shatters it for points; a
// wrong one makes it counter-attack and fall on faster; reaching the keypad
// shatters it for a time penalty. Every look and animation is the circle's.
class CTilvEnemy : public CTilvCircle {
public:
    // What enemies ask of the session; the session manager fills these in at start. Left empty
    // (an enemy on its own), questions are Try Mode additions and answers move no combo.
    struct Hooks {
        std::function<CTilvGameTypes::kGameMode()> gameMode;
        std::function<CTilvGameTypes::kPracticeMode()> practiceMode;
        std::function<int()> stageIndex;   // the level-table entry answers count towards
        std::function<int()> comboRaised;  // a right answer: the combo rises; answers it now
        std::function<void()> comboEnded;  // a wrong answer ends the combo
    };
    static Hooks& hooks();

    // A new enemy at `position` with a fresh question of `level`, falling to the
    // bottom edge in `moveDuration` seconds at speed 1; not yet added.
    static CTilvEnemy* create(const eng::Vec2& position, int level, float moveDuration);
    ~CTilvEnemy() override;

    bool checkAnswer(int n) const { return n == m_answer; }
    // A volley carrying m_inputNumber arrives; `reactionTime` later the enemy
    // shatters (right answer, true) or counter-attacks (false). The second
    // argument has no effect.
    bool hit(float reactionTime, int unused);
    // It touched the keypad: shatters at once, scores nothing, costs time.
    void breakHit();

    int m_answer = 0;
    int m_inputNumber = 0;  // 0 until it is first shot at
    bool m_isBreak = false;

private:
    CTilvEnemy() = default;
    // An enemy is made only with its place and level; the node's own init stays beside it.
    using CTilvCircle::init;
    bool init(const eng::Vec2& position, int level, float moveDuration);
    // Stops the fall, the lock-on ring and a pending counter-attack.
    void freeze();
};
