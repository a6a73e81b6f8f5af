#pragma once

#include <vector>

#include "tools/soundgen/synth/DrumKit.h"

namespace sg {

enum class Part { Lead, LeadChorus, Bass, Pad, Arp, Stab };

// A melodic note, timed in sixteenths from the loop start (swing included).
struct NoteEvent {
    Part part;
    double step;
    double length;
    int midi;
    float velocity;
};

struct DrumEvent {
    Drum drum;
    double step;
    float velocity;
    double length = 0.0;  // risers only, in sixteenths
};

// Everything one loop of a track plays.
struct Score {
    int steps = 0;  // length of the loop in sixteenths
    std::vector<NoteEvent> notes;
    std::vector<DrumEvent> drums;
};

}  // namespace sg
