#pragma once

namespace eng {

// Turns the measured time between display frames into whole steps of one fixed length, so the
// game advances in the same steps whatever the display's rate and a recorded game replays alike:
// a late frame runs several steps, an early one none. A long stall (a tab in the background, a
// debugger) runs at most `maxStepsPerFrame` steps and forgets the rest, instead of racing through
// the lost time. Pure arithmetic: the web loop uses it and tests run it without a platform.
class FixedStepClock {
public:
    // A frame up to this much earlier than a whole step still takes the step and pays it back from
    // the next one: a 60 Hz display's frames jitter around 1/60 s, and without the slack some would
    // run no step and the next two.
    static constexpr double kJitterSlackSeconds = 0.002;
    // The catch-up every loop uses: a tenth of a second at 60 steps. A display frame up to that
    // late (a phone's browser under load, a software rasteriser at 10 fps) keeps the game at
    // real time; past it the game slows down, since racing through more steps per picture makes
    // pieces jump further than a player can follow.
    static constexpr int kMaxCatchUpSteps = 6;

    FixedStepClock(double stepSeconds, int maxStepsPerFrame);

    // Adds the wall time since the last frame (negative counts as none); the steps due now.
    int advance(double elapsedSeconds);
    // Forgets the time not yet stepped (after a pause of the loop).
    void reset() { m_pending = 0.0; }

    double getStep() const { return m_step; }
    int getMaxStepsPerFrame() const { return m_maxSteps; }
    // Time measured but not yet stepped; below 0 while a step taken early is paid back.
    double getPending() const { return m_pending; }

private:
    double m_step;
    int m_maxSteps;
    double m_pending = 0.0;
};

}  // namespace eng
