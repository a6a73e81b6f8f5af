#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

// The time left in a game, shown in the top-right corner as three digits beside a clock. In
// the last seconds it turns to the warning colour, pulses and has the music pitched up; it
// also flies the time penalty of a missed enemy to the display.
class CTilvGameTimer {
public:
    // Tags inside the timer display, and of its pulse.
    static constexpr int kTagLabel = 100;
    static constexpr int kTagIcon = 101;
    static constexpr int kTagLabelLeaving = 101;
    static constexpr int kTagPulse = 100;

    static CTilvGameTimer& GetInstance();
    virtual ~CTilvGameTimer();

    // The layer the display goes into (the session's display layer).
    void setDisplayLayer(eng::Node* layer) { m_displayLayer = layer; }
    // A game is set up: full time, and a fresh display (the number comes with the first update).
    void init();
    // One frame of active play.
    void update(float dt);
    // Flies "-seconds" from `position` (running scene space) to the timer display.
    void displayTimeNumber(const eng::Vec2& position, int seconds);

    bool m_isPitchUp = false;    // the music was pitched up in this game
    float m_time = 0.0f;         // s left; never below 0 after an update
    float m_displayTime = 0.0f;  // its whole seconds are what the display shows
    float m_iconWidth = 0.0f;    // the penalty's clock width as drawn, points

private:
    CTilvGameTimer() = default;
    // The timer display in the display layer, or null.
    eng::Node* getDisplay() const;

    eng::RefPtr<eng::Node> m_displayLayer;
};
