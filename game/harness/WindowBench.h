#pragma once

#include <cstdint>
#include <vector>

class GameLoop;

// Measures what the window costs over a stretch of play: frames presented, the CPU time of the
// whole process (every thread, so a software GL's rasterising counts), the busy time of each
// presented frame and the peak resident memory. Printed as one line that scripts/bench reads.
class WindowBench {
public:
    // Frame time before the measurement starts: start-up settles and a script sets the screen up.
    static constexpr double kLeadInSeconds = 3.0;

    WindowBench(GameLoop& loop, long seconds) : m_loop(loop), m_seconds(seconds) {}

    // Called before every frame; false once the measured stretch is over.
    bool beforeFrame();
    // The figures, on standard output.
    void report() const;

private:
    static double cpuSeconds();

    GameLoop& m_loop;
    long m_seconds;
    bool m_started = false;
    double m_startCpu = 0.0;
    double m_startWall = 0.0;
    double m_endCpu = 0.0;
    double m_endWall = 0.0;
    uint64_t m_startPresented = 0;
    uint64_t m_endPresented = 0;
    std::vector<float> m_frameTimes;
};
