#pragma once

#include <vector>

#include "engine/core/Vec2.h"

// Decides the geometry of a volley: one shared start point, the enemy as the shared target, and
// per laser a second Bezier control point, so the lasers fan out and converge from different
// directions. Remembers the last targets: the side pattern swings from the oldest of them.
class CTilvLaserPatternManager {
public:
    enum {
        kPatternNone = 0,
        kPatternAlignment = 1,
        kPatternSide = 2,
    };

    static CTilvLaserPatternManager& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvLaserPatternManager();

    // Once at launch: the history holds one (0, 0) entry, no pattern yet.
    void init();
    // Prepares a volley: picks the pattern, the control height and the reference x, keeps the
    // start away from the target and remembers the target. `comboStep` is not used.
    void initPattern(const eng::Vec2& target, const eng::Vec2& start, int comboStep);
    // Sets `control` for laser `index` by the pattern.
    void createPattern(int index);
    void createPatternAlignment(int index);
    void createPatternSide(int index);

    const eng::Vec2& getStart() const { return m_start; }
    const eng::Vec2& getControl() const { return m_control; }
    const eng::Vec2& getTarget() const { return m_target; }
    float getControlY() const { return m_controlY; }
    float getReferenceX() const { return m_referenceX; }
    const std::vector<eng::Vec2>& getHistory() const { return m_history; }
    int getPatternType() const { return m_patternType; }

private:
    CTilvLaserPatternManager() = default;

    eng::Vec2 m_start;
    eng::Vec2 m_control;
    eng::Vec2 m_target;
    float m_controlY = 0.0f;
    float m_referenceX = 0.0f;
    std::vector<eng::Vec2> m_history;  // oldest first
    int m_patternType = kPatternNone;
};
