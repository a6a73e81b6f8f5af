/*
 * Reduces a replay to the frame gaps between successive touch-downs, then judges the game from
 * three figures drawn from them. measure() fills a Pace and isMachine() holds it against the
 * limits; neither keeps any state.
 */
#include "server/MachinePlayJudge.h"

#include <algorithm>
#include <map>
#include <vector>

MachinePlayJudge::Pace MachinePlayJudge::measure(const Replay& replay) {
    Pace pace;
    std::vector<long> intervals;
    long previous = -1;
    for (const Replay::Touch& t : replay.touches()) {
        if (!t.down) {
            continue;
        }
        ++pace.downs;
        if (previous >= 0) {
            intervals.push_back(t.frame - previous);
        }
        previous = t.frame;
    }
    // Fewer than two downs give no gap, so the figures stay zero and nothing below divides by
    // zero.
    if (intervals.empty()) {
        return pace;
    }
    constexpr double kMsPerFrame = 1000.0 / Replay::kFramesPerSecond;
    std::vector<long> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median =
        n % 2 == 1 ? static_cast<double>(sorted[n / 2]) : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    pace.medianMs = median * kMsPerFrame;
    std::map<long, int> lengths;
    int fast = 0;
    for (const long frames : intervals) {
        fast += frames * kMsPerFrame < kFastMs ? 1 : 0;
        // Gaps are whole frames, so equal ones share a key: 12, 12, 12, 15, 20 give a sameShare of
        // 0.6.
        ++lengths[frames];
    }
    int most = 0;
    for (const auto& [frames, count] : lengths) {
        most = std::max(most, count);
    }
    pace.fastShare = static_cast<double>(fast) / static_cast<double>(n);
    pace.sameShare = static_cast<double>(most) / static_cast<double>(n);
    return pace;
}

bool MachinePlayJudge::isMachine(const Pace& pace) {
    // This must come first: a Pace without gaps has a median of 0, which would pass for inhumanly
    // fast.
    if (pace.downs < kMinTouches) {
        return false;
    }
    return pace.medianMs < kMinMedianMs || pace.fastShare > kMaxFastShare ||
           pace.sameShare > kMaxSameShare;
}
