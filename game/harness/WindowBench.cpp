/*
 * Takes a reading of CPU time, wall time and presented frames at each end of a stretch of play and
 * prints the differences. The caller runs beforeFrame() ahead of each frame until it returns
 * false, then calls report(). In between, the window, if there is one, logs its frame times into
 * this object.
 */
#include "game/harness/WindowBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/platform/desktop/DesktopWindow.h"
#include "game/harness/GameLoop.h"

namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// The value below which `share` of the sorted figures lie.
float quantile(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) {
        return 0.0f;
    }
    // Rounds down to a figure that was really measured, without interpolating: for 10 figures and
    // a share of 0.95, 0.95 * 9 = 8.55 picks index 8, the ninth smallest.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

}  // namespace

double WindowBench::cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool WindowBench::beforeFrame() {
    eng::DesktopWindow* window = m_loop.getWindow();
    const double t = m_loop.getTime();
    // The loop's own time decides when the stretch starts and ends, while the figures use the wall
    // clock. With m_seconds at 10 it runs from 3 to 13 seconds of loop time.
    if (!m_started && t >= kLeadInSeconds) {
        m_started = true;
        m_startCpu = cpuSeconds();
        m_startWall = wallSeconds();
        m_startPresented = m_loop.getPresentedFrames();
        if (window) {
            window->setFrameTimeLog(&m_frameTimes);
        }
    }
    if (m_started && t >= kLeadInSeconds + static_cast<double>(m_seconds)) {
        m_endCpu = cpuSeconds();
        m_endWall = wallSeconds();
        m_endPresented = m_loop.getPresentedFrames();
        if (window) {
            // The window was given a pointer into this object, so it has to be taken back before
            // the object can go.
            window->setFrameTimeLog(nullptr);
        }
        return false;
    }
    return true;
}

void WindowBench::report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double wall = m_endWall - m_startWall;
    const double cpu = m_endCpu - m_startCpu;
    const uint64_t presented = m_endPresented - m_startPresented;
    std::vector<float> sorted = m_frameTimes;
    std::sort(sorted.begin(), sorted.end());
    const eng::Size frame =
        m_loop.getWindow() ? m_loop.getWindow()->getGLView().getFrameSize() : eng::Size();
    // Needs both readings, so beforeFrame() must have returned false first. For example, 600
    // frames in 10 wall seconds with 3 CPU seconds give 60 fps, 0.3 cores and 5 ms of CPU per
    // frame; the checks for zero avoid dividing by an empty stretch. The peak memory covers the
    // whole life of the process, not just the stretch.
    std::printf(
        "bench-window: seconds %.3f presented %llu fps %.2f cpu_seconds %.3f cores %.4f "
        "cpu_ms_per_frame %.3f frame_ms_median %.3f frame_ms_p95 %.3f peak_rss_mb %.1f "
        "width %d height %d\n",
        wall, static_cast<unsigned long long>(presented),
        wall > 0.0 ? static_cast<double>(presented) / wall : 0.0, cpu,
        wall > 0.0 ? cpu / wall : 0.0,
        presented > 0 ? cpu * 1000.0 / static_cast<double>(presented) : 0.0,
        static_cast<double>(quantile(sorted, 0.5)), static_cast<double>(quantile(sorted, 0.95)),
        static_cast<double>(usage.ru_maxrss) / 1024.0, static_cast<int>(frame.width),
        static_cast<int>(frame.height));
    std::fflush(stdout);
}
