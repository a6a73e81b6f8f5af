#pragma once

#include <memory>
#include <vector>

#include "game/app/CTilvApplication.h"
#include "game/harness/GameLoop.h"

// The game as the executable launches it headless (saved data in memory, silent audio, no
// network, the null renderer), built once for a benchmark process; the singletons live on.
class HeadlessGame {
public:
    static constexpr long kSeed = 1;

    static HeadlessGame& get();

    bool isReady() const { return m_ready; }
    GameLoop& loop() { return m_loop; }

private:
    HeadlessGame();

    GameLoop m_loop;
    // Made once the loop has its director: the application's session builds nodes at once.
    std::unique_ptr<CTilvApplication> m_application;
    bool m_ready = false;
};

// CPU time of the calling thread, in microseconds.
double threadCpuMicros();
// The value at `fraction` (0 = smallest, 1 = largest) of the sorted values; 0 when empty.
double quantile(std::vector<double> values, double fraction);
