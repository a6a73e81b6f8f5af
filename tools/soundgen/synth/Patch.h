#pragma once

#include "tools/soundgen/synth/Adsr.h"
#include "tools/soundgen/synth/Oscillator.h"

namespace sg {

// The sound of one melodic instrument: two oscillators (or a phase-modulated
// sine pair), unison detune, a resonant low-pass with its own envelope, pitch
// envelope, vibrato and drive.
struct Patch {
    Wave wave1 = Wave::Saw;
    Wave wave2 = Wave::Saw;
    float mix2 = 0.0f;         // level of the second oscillator
    float semis2 = 0.0f;       // its interval above the first
    int unison = 1;            // detuned copies of the oscillator pair
    float detuneCents = 0.0f;  // spread of the unison copies
    float stereoWidth = 0.0f;  // 0 mono .. 1 copies panned fully apart
    float pulseWidth = 0.5f;
    float pwmDepth = 0.0f;  // pulse-width modulation (square only)
    float pwmRate = 0.0f;
    float fmRatio = 0.0f;  // > 0: phase-modulated sine instead of oscillator 1
    float fmIndex = 0.0f;
    float fmDecay = 0.3f;  // seconds for the modulation index to fall
    float noise = 0.0f;
    float cutoff = 2000.0f;  // Hz
    float keyTrack = 0.0f;   // cutoff += keyTrack * note frequency
    float envAmount = 0.0f;  // Hz added by the filter envelope
    float resonance = 0.2f;
    Adsr amp{0.005f, 0.2f, 0.7f, 0.1f};
    Adsr filt{0.005f, 0.2f, 0.0f, 0.1f};
    float pitchEnvSemis = 0.0f;  // start offset, falling to 0
    float pitchEnvTime = 0.02f;
    float vibratoCents = 0.0f;
    float vibratoRate = 5.5f;
    float vibratoDelay = 0.25f;
    float drive = 0.0f;  // 0 clean .. 1 saturated
    float gain = 1.0f;
};

}  // namespace sg
