#pragma once

#include "tools/soundgen/synth/Patch.h"

namespace sg {

// Starting points for the instruments; each track adjusts them to taste.
class Patches {
public:
    // Leads
    static Patch supersaw();
    static Patch squareLead();
    static Patch pwmLead();
    static Patch chipLead();
    static Patch fmBell();
    static Patch pluckLead();
    static Patch triangleFlute();
    static Patch brass();
    static Patch acidLead();
    // Basses
    static Patch subBass();
    static Patch pluckBass();
    static Patch reeseBass();
    static Patch fmBass();
    static Patch acidBass();
    // Chords and arpeggios
    static Patch warmPad();
    static Patch glassPad();
    static Patch pluckArp();
    static Patch chipArp();
    static Patch ePiano();
    static Patch stabChord();
};

}  // namespace sg
