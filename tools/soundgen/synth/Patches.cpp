/*
 * Builds each instrument preset by starting from a default Patch and overriding some fields.
 * Fields left alone keep the defaults in Patch, so changing a default there also alters the
 * presets that rely on it. In particular, the second oscillator stays silent while mix2 is 0, and
 * the filter envelope does nothing while envAmount is 0. Every call returns an independent copy
 * that a track can adjust.
 */
#include "tools/soundgen/synth/Patches.h"

namespace sg {

// Five detuned saws spread wide; mix2 stays 0, so the thickness comes from unison alone.
Patch Patches::supersaw() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.unison = 5;
    p.detuneCents = 22.0f;
    p.stereoWidth = 0.8f;
    p.cutoff = 1800.0f;
    p.keyTrack = 2.0f;
    // For A4 (440 Hz) the cutoff rests at 1800 + 2 * 440 = 2680 Hz and reaches 6180 Hz at the
    // envelope's peak.
    p.envAmount = 3500.0f;
    p.resonance = 0.15f;
    p.amp = Adsr(0.01f, 0.3f, 0.75f, 0.18f);
    p.filt = Adsr(0.005f, 0.35f, 0.3f, 0.2f);
    p.vibratoCents = 12.0f;
    p.gain = 0.9f;
    return p;
}

// The saw an octave up adds the even harmonics that a half-width square lacks.
Patch Patches::squareLead() {
    Patch p;
    p.wave1 = Wave::Square;
    p.wave2 = Wave::Saw;
    p.mix2 = 0.4f;
    p.semis2 = 12.0f;
    p.unison = 2;
    p.detuneCents = 8.0f;
    p.stereoWidth = 0.4f;
    p.cutoff = 1500.0f;
    p.keyTrack = 1.5f;
    p.envAmount = 2500.0f;
    p.resonance = 0.3f;
    p.amp = Adsr(0.004f, 0.2f, 0.7f, 0.12f);
    p.filt = Adsr(0.002f, 0.25f, 0.25f, 0.15f);
    p.vibratoCents = 18.0f;
    p.vibratoRate = 5.8f;
    return p;
}

Patch Patches::pwmLead() {
    Patch p;
    p.wave1 = Wave::Square;
    p.pulseWidth = 0.5f;
    // Sweeping the width around one half keeps changing the harmonic balance, which moves the tone
    // without a second oscillator.
    p.pwmDepth = 0.3f;
    p.pwmRate = 0.8f;
    p.unison = 3;
    p.detuneCents = 10.0f;
    p.stereoWidth = 0.6f;
    p.cutoff = 2200.0f;
    p.keyTrack = 1.0f;
    p.envAmount = 1800.0f;
    p.resonance = 0.2f;
    p.amp = Adsr(0.008f, 0.25f, 0.8f, 0.2f);
    p.filt = Adsr(0.01f, 0.4f, 0.4f, 0.2f);
    p.vibratoCents = 15.0f;
    return p;
}

Patch Patches::chipLead() {
    Patch p;
    p.wave1 = Wave::Square;
    // A quarter-width pulse lacks every fourth harmonic, giving a thinner, more nasal tone than a
    // square.
    p.pulseWidth = 0.25f;
    p.cutoff = 6000.0f;
    p.keyTrack = 2.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.002f, 0.12f, 0.6f, 0.05f);
    p.vibratoCents = 25.0f;
    p.vibratoRate = 6.5f;
    p.vibratoDelay = 0.12f;
    p.gain = 0.7f;
    return p;
}

Patch Patches::fmBell() {
    Patch p;
    // A ratio that is not a whole number puts partials off the harmonic series, hence the metallic
    // ring; the short fmDecay then lets it mellow.
    p.fmRatio = 3.5f;
    p.fmIndex = 2.2f;
    p.fmDecay = 0.25f;
    p.mix2 = 0.3f;
    p.wave2 = Wave::Sine;
    p.semis2 = 12.0f;
    p.cutoff = 9000.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.002f, 0.6f, 0.25f, 0.35f);
    p.gain = 1.1f;
    return p;
}

Patch Patches::pluckLead() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Square;
    p.mix2 = 0.5f;
    // Five cents rather than an interval: at 440 Hz the two waves beat about 1.3 times a second.
    p.semis2 = 0.05f;
    p.unison = 3;
    p.detuneCents = 12.0f;
    p.stereoWidth = 0.5f;
    p.cutoff = 600.0f;
    p.keyTrack = 0.8f;
    p.envAmount = 5000.0f;
    p.resonance = 0.25f;
    p.amp = Adsr(0.002f, 0.35f, 0.35f, 0.15f);
    p.filt = Adsr(0.001f, 0.18f, 0.05f, 0.1f);
    p.gain = 1.0f;
    return p;
}

Patch Patches::triangleFlute() {
    Patch p;
    p.wave1 = Wave::Triangle;
    p.wave2 = Wave::Sine;
    p.mix2 = 0.4f;
    p.semis2 = 12.0f;
    // A trace of noise stands in for breath, and the 30 ms attack avoids a hard click of onset.
    p.noise = 0.04f;
    p.cutoff = 3500.0f;
    p.keyTrack = 1.0f;
    p.resonance = 0.05f;
    p.amp = Adsr(0.03f, 0.2f, 0.85f, 0.2f);
    p.vibratoCents = 20.0f;
    p.vibratoRate = 5.0f;
    p.gain = 1.2f;
    return p;
}

Patch Patches::brass() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.mix2 = 0.7f;
    p.semis2 = -12.0f;
    p.unison = 3;
    p.detuneCents = 9.0f;
    p.stereoWidth = 0.5f;
    p.cutoff = 700.0f;
    p.keyTrack = 1.2f;
    p.envAmount = 2600.0f;
    p.resonance = 0.1f;
    p.amp = Adsr(0.03f, 0.3f, 0.8f, 0.2f);
    // The filter opens in 60 ms, twice the amplitude attack, so brightness swells in after the
    // loudness.
    p.filt = Adsr(0.06f, 0.4f, 0.45f, 0.2f);
    // Starts slightly flat and slides up to the note.
    p.pitchEnvSemis = -0.6f;
    p.pitchEnvTime = 0.04f;
    p.vibratoCents = 14.0f;
    return p;
}

Patch Patches::acidLead() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.cutoff = 400.0f;
    p.keyTrack = 1.0f;
    p.envAmount = 4200.0f;
    // High resonance makes the fast cutoff sweep audible as a squelch; the drive thickens it.
    p.resonance = 0.75f;
    p.amp = Adsr(0.002f, 0.2f, 0.6f, 0.08f);
    p.filt = Adsr(0.001f, 0.15f, 0.1f, 0.1f);
    p.drive = 0.5f;
    p.gain = 0.9f;
    return p;
}

// The sine carries the weight, while a little filtered saw adds overtones that small speakers can
// reproduce.
Patch Patches::subBass() {
    Patch p;
    p.wave1 = Wave::Sine;
    p.wave2 = Wave::Saw;
    p.mix2 = 0.25f;
    p.cutoff = 300.0f;
    p.keyTrack = 2.0f;
    p.envAmount = 400.0f;
    p.resonance = 0.1f;
    p.amp = Adsr(0.004f, 0.2f, 0.85f, 0.06f);
    p.filt = Adsr(0.002f, 0.12f, 0.0f, 0.05f);
    p.drive = 0.3f;
    p.gain = 1.0f;
    return p;
}

Patch Patches::pluckBass() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Square;
    p.mix2 = 0.6f;
    p.semis2 = -12.0f;
    p.cutoff = 180.0f;
    p.keyTrack = 1.0f;
    p.envAmount = 1600.0f;
    p.resonance = 0.3f;
    p.amp = Adsr(0.002f, 0.18f, 0.45f, 0.05f);
    // The low sustain closes the filter almost fully: only 80 of the 1600 Hz remain after the
    // decay.
    p.filt = Adsr(0.001f, 0.12f, 0.05f, 0.05f);
    p.drive = 0.2f;
    return p;
}

Patch Patches::reeseBass() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.unison = 2;
    // Two copies with no stereo width beat against each other in the centre, which makes the slow
    // growl.
    p.detuneCents = 18.0f;
    p.wave2 = Wave::Sine;
    p.mix2 = 0.6f;
    p.cutoff = 420.0f;
    p.keyTrack = 1.5f;
    p.envAmount = 500.0f;
    p.resonance = 0.2f;
    p.amp = Adsr(0.005f, 0.3f, 0.85f, 0.08f);
    p.filt = Adsr(0.01f, 0.3f, 0.3f, 0.1f);
    p.drive = 0.45f;
    return p;
}

Patch Patches::fmBass() {
    Patch p;
    // Equal frequencies keep the partials harmonic, and the 80 ms index decay confines the bite to
    // the attack.
    p.fmRatio = 1.0f;
    p.fmIndex = 3.0f;
    p.fmDecay = 0.08f;
    p.cutoff = 1200.0f;
    p.keyTrack = 1.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.002f, 0.2f, 0.6f, 0.06f);
    p.drive = 0.2f;
    p.gain = 1.1f;
    return p;
}

// Same recipe as acidLead, with a lower cutoff and a smaller sweep to suit low notes.
Patch Patches::acidBass() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.cutoff = 220.0f;
    p.keyTrack = 0.5f;
    p.envAmount = 2200.0f;
    p.resonance = 0.7f;
    p.amp = Adsr(0.002f, 0.2f, 0.7f, 0.05f);
    p.filt = Adsr(0.001f, 0.14f, 0.05f, 0.05f);
    p.drive = 0.5f;
    return p;
}

Patch Patches::warmPad() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Square;
    p.mix2 = 0.3f;
    p.semis2 = 12.0f;
    p.unison = 3;
    p.detuneCents = 14.0f;
    p.stereoWidth = 0.9f;
    p.cutoff = 900.0f;
    p.keyTrack = 0.5f;
    p.envAmount = 500.0f;
    p.resonance = 0.1f;
    // Slow attack and release let successive chords overlap and blend; the filter opens slower
    // still.
    p.amp = Adsr(0.35f, 1.0f, 0.8f, 0.6f);
    p.filt = Adsr(0.6f, 1.5f, 0.5f, 0.6f);
    p.gain = 0.7f;
    return p;
}

Patch Patches::glassPad() {
    Patch p;
    p.wave1 = Wave::Triangle;
    p.wave2 = Wave::Saw;
    p.mix2 = 0.35f;
    // An octave and a fifth, almost exactly three times the frequency, so it fuses with the third
    // harmonic.
    p.semis2 = 19.0f;
    p.unison = 3;
    p.detuneCents = 9.0f;
    p.stereoWidth = 1.0f;
    p.cutoff = 2200.0f;
    p.keyTrack = 0.5f;
    p.resonance = 0.15f;
    p.amp = Adsr(0.25f, 1.2f, 0.7f, 0.7f);
    p.vibratoCents = 6.0f;
    // Slow, shallow and undelayed, this vibrato acts as a gentle drift.
    p.vibratoRate = 0.7f;
    p.vibratoDelay = 0.0f;
    p.gain = 0.8f;
    return p;
}

Patch Patches::pluckArp() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.unison = 2;
    p.detuneCents = 7.0f;
    p.stereoWidth = 0.5f;
    p.cutoff = 500.0f;
    p.keyTrack = 0.6f;
    p.envAmount = 4500.0f;
    p.resonance = 0.35f;
    p.amp = Adsr(0.001f, 0.15f, 0.2f, 0.08f);
    // Zero sustain returns the cutoff to its base within about 90 ms, so each note is a short
    // blip.
    p.filt = Adsr(0.001f, 0.09f, 0.0f, 0.05f);
    return p;
}

Patch Patches::chipArp() {
    Patch p;
    p.wave1 = Wave::Square;
    // An eighth-width pulse, narrower and buzzier than the one in chipLead.
    p.pulseWidth = 0.125f;
    p.cutoff = 5000.0f;
    p.keyTrack = 1.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.001f, 0.08f, 0.4f, 0.03f);
    p.gain = 0.6f;
    return p;
}

Patch Patches::ePiano() {
    Patch p;
    p.fmRatio = 1.0f;
    p.fmIndex = 1.4f;
    p.fmDecay = 0.4f;
    p.wave2 = Wave::Sine;
    p.mix2 = 0.25f;
    // Two octaves up, four times the pitch, for a light tine-like overtone.
    p.semis2 = 24.0f;
    p.cutoff = 5000.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.002f, 0.9f, 0.3f, 0.25f);
    p.vibratoCents = 5.0f;
    p.vibratoRate = 4.0f;
    p.vibratoDelay = 0.0f;
    p.gain = 1.0f;
    return p;
}

Patch Patches::stabChord() {
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Square;
    p.mix2 = 0.5f;
    p.unison = 2;
    p.detuneCents = 12.0f;
    p.stereoWidth = 0.7f;
    p.cutoff = 900.0f;
    p.keyTrack = 0.5f;
    p.envAmount = 3000.0f;
    p.resonance = 0.25f;
    p.amp = Adsr(0.002f, 0.2f, 0.3f, 0.1f);
    // The filter shuts faster than the amplitude decays, so a held chord turns dull before it gets
    // quiet.
    p.filt = Adsr(0.001f, 0.12f, 0.1f, 0.08f);
    return p;
}

}  // namespace sg
