#pragma once

#include "server/Replay.h"

// Tells games a person could have played from games played by a program, from statistics of the
// whole game's touch-downs, so one lucky fast answer passes. The limits sit below published
// figures of human play with a margin: a read pause before the first digit of about 600 ms
// (never under 350 ms) and taps from digit to digit and to the enemy about 260 ms apart (never
// under 140 ms, spread as a log-normal).
class MachinePlayJudge {
public:
    // Fewer touches than this say too little to judge.
    static constexpr int kMinTouches = 8;
    // A median interval between successive touch-downs under this is faster than people tap.
    static constexpr double kMinMedianMs = 180.0;
    // More than this share of the intervals under kFastMs is a program's, not a lucky streak.
    static constexpr double kFastMs = 100.0;
    static constexpr double kMaxFastShare = 0.10;
    // People never repeat themselves to the frame: when more than this share of the intervals
    // have the one most common length, a clock made them.
    static constexpr double kMaxSameShare = 0.40;

    struct Pace {
        int downs = 0;
        double medianMs = 0.0;
        double fastShare = 0.0;
        double sameShare = 0.0;
    };

    static Pace measure(const Replay& replay);
    static bool isMachine(const Pace& pace);
};
