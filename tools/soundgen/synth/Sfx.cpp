#include "tools/soundgen/synth/Sfx.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/Patch.h"
#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/StereoBuffer.h"
#include "tools/soundgen/synth/SvFilter.h"
#include "tools/soundgen/synth/Voice.h"
#include "tools/soundgen/synth/VorbisWriter.h"

namespace sg {

namespace {

constexpr float kPeak = 0.85f;
constexpr float kKnee = 0.6f;  // peaks above it are rounded off towards kPeak
constexpr double kTwoPi = 6.283185307179586;
// Every effect file is this loud over its loudest tenth of a second; the cue sheet's gains
// set the families against each other.
constexpr float kLevelDb = -12.0f;
constexpr size_t kLevelWindow = kSampleRate / 10;
constexpr double kFadeIn = 0.005;  // quick enough to keep every attack crisp
// The laser's level climbs this much over the ten steps.
constexpr float kLaserRiseDb = 3.0f;

// Laser steps climb a major pentatonic from C5; menus a G major pentatonic
// from G5; the keypad a C major scale from C5.
constexpr int kLaserNotes[Sfx::kSteps] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
constexpr int kMenuNotes[Sfx::kSteps] = {67, 69, 71, 74, 76, 79, 81, 83, 86, 88};
constexpr int kKeypadNotes[Sfx::kSteps] = {72, 74, 76, 77, 79, 81, 83, 84, 86, 88};

int clampIndex(int i) {
    return std::clamp(i, 0, Sfx::kSteps - 1);
}

// Fades in, brings the loudest stretch to `levelDb` and rounds off any peak over the
// ceiling, so a peaky sound (the laser's body, the shatter's shards) still reaches the level.
void finish(std::vector<float>& s, float levelDb) {
    VorbisWriter::fadeIn(s, kFadeIn);
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass) {
        const float level = Analysis::loudestRms(s, kLevelWindow);
        if (level <= 0.0f) {
            return;
        }
        const float gain = std::pow(10.0f, levelDb / 20.0f) / level;
        for (float& v : s) {
            v *= gain;
            if (std::fabs(v) > kKnee) {
                v = std::copysign(
                    kKnee + (kPeak - kKnee) * std::tanh((std::fabs(v) - kKnee) / (kPeak - kKnee)),
                    v);
            }
        }
    }
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t at, float gain) {
    if (dst.size() < at + src.size()) {
        dst.resize(at + src.size(), 0.0f);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += src[i] * gain;
    }
}

size_t frames(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

Patch bell() {
    Patch p;
    p.fmRatio = 2.0f;
    p.fmIndex = 1.2f;
    p.fmDecay = 0.12f;
    p.wave2 = Wave::Sine;
    p.mix2 = 0.2f;
    p.semis2 = 12.0f;
    p.cutoff = 8000.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.002f, 0.5f, 0.0f, 0.1f);
    return p;
}

}  // namespace

int Sfx::laserNote(int step) {
    return kLaserNotes[clampIndex(step)];
}
int Sfx::menuNote(int index) {
    return kMenuNotes[clampIndex(index)];
}
int Sfx::keypadNote(int digit) {
    return kKeypadNotes[clampIndex(digit)];
}

std::vector<float> Sfx::laserStart(int step) {
    step = clampIndex(step);
    const double f = Voice::midiToHz(laserNote(step));
    const float bright = static_cast<float>(step) / static_cast<float>(Sfx::kSteps - 1);
    Patch p;
    p.wave1 = Wave::Saw;
    p.wave2 = Wave::Square;
    p.mix2 = 0.5f;
    p.semis2 = 12.0f;
    p.unison = 1 + step / 3;
    p.detuneCents = 10.0f;
    p.cutoff = static_cast<float>(f * (1.2 + 1.1 * bright));
    p.keyTrack = 0.5f + 2.5f * bright;
    p.envAmount = 2000.0f + 6000.0f * bright;
    p.resonance = 0.2f + 0.4f * bright;
    p.amp = Adsr(0.002f, 0.6f, 0.0f, 0.12f);
    p.filt = Adsr(0.001f, 0.15f, 0.2f, 0.1f);
    // The zap: a fall of an octave in the first few milliseconds.
    p.pitchEnvSemis = 12.0f;
    p.pitchEnvTime = 0.02f;
    std::vector<float> s = Voice::renderMono(p, f, 1.0f, 0.25, 1300 + step);
    // A sparkle an octave up that grows with the combo.
    Patch sparkle = bell();
    sparkle.amp = Adsr(0.001f, 0.25f, 0.0f, 0.05f);
    mixInto(s, Voice::renderMono(sparkle, f * 2.0, 1.0f, 0.2, 1400 + step), 0,
            0.1f + 0.35f * bright);
    // A body under the zap, also growing with the combo: a sine diving from two octaves
    // below the note, gone before the tone settles so the note keeps its pitch.
    const double bodyStart = f / 4.0;
    const double bodyDive = 0.04;
    const double bodyDecay = 0.022;
    std::vector<float> body(frames(0.2), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < body.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += kTwoPi * bodyStart * std::pow(0.25, std::min(1.0, t / bodyDive)) / kSampleRate;
        body[i] = static_cast<float>(std::sin(phase) * std::exp(-t / bodyDecay));
    }
    mixInto(s, body, 0, 0.15f + 1.1f * bright);
    finish(s, kLevelDb - kLaserRiseDb * (1.0f - bright));
    return s;
}

std::vector<float> Sfx::menuTone(int index) {
    Patch p = bell();
    std::vector<float> s =
        Voice::renderMono(p, Voice::midiToHz(menuNote(index)), 0.9f, 0.28, 1500 + index);
    finish(s, kLevelDb);
    return s;
}

std::vector<float> Sfx::keypadTone(int digit) {
    // Mallet: a sine with a quickly dying partial at four times the pitch.
    const double f = Voice::midiToHz(keypadNote(digit));
    std::vector<float> s(frames(0.22));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.002);
        const double body = std::sin(kTwoPi * f * t) * std::exp(-t / 0.07);
        const double tick = 0.35 * std::sin(kTwoPi * 4.0 * f * t) * std::exp(-t / 0.012);
        const double end = std::min(1.0, (0.22 - t) / 0.02);
        s[i] = static_cast<float>((body + tick) * attack * end);
    }
    finish(s, kLevelDb);
    return s;
}

std::vector<float> Sfx::ok() {
    // Two bright bells a fifth apart, going up: "yes".
    Patch p = bell();
    p.fmIndex = 1.6f;
    std::vector<float> s = Voice::renderMono(p, Voice::midiToHz(88), 1.0f, 0.08, 1600);
    mixInto(s, Voice::renderMono(p, Voice::midiToHz(95), 1.0f, 0.25, 1601), frames(0.075), 1.0f);
    finish(s, kLevelDb);
    return s;
}

std::vector<float> Sfx::cancel() {
    // Two soft, dull notes a fourth apart, going down: "back".
    Patch p;
    p.wave1 = Wave::Triangle;
    p.cutoff = 1800.0f;
    p.resonance = 0.0f;
    p.amp = Adsr(0.003f, 0.15f, 0.3f, 0.06f);
    std::vector<float> s = Voice::renderMono(p, Voice::midiToHz(79), 0.9f, 0.06, 1700);
    mixInto(s, Voice::renderMono(p, Voice::midiToHz(74), 0.9f, 0.1, 1701), frames(0.07), 1.0f);
    finish(s, kLevelDb);
    return s;
}

std::vector<float> Sfx::mistake() {
    // Two short hollow notes falling a tritone, a little sour from two copies beating
    // against each other: "wrong", without the rasp of a square wave.
    struct Note {
        int midi;
        double start;
        double length;
    };
    constexpr Note kNotes[] = {{52, 0.0, 0.1}, {46, 0.13, 0.17}};
    constexpr double kHarmonics[] = {1.0, 0.45, 0.25, 0.12};  // odd partials 1, 3, 5, 7
    constexpr double kBeatHz = 5.0;
    constexpr double kRelease = 0.03;
    std::vector<float> s(frames(0.31), 0.0f);
    for (const Note& n : kNotes) {
        const double f = Voice::midiToHz(n.midi);
        const size_t at = frames(n.start);
        for (size_t i = 0; at + i < s.size() && i < frames(n.length); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double attack = std::min(1.0, t / kFadeIn);
            const double release = std::min(1.0, (n.length - t) / kRelease);
            const double env = std::sin(0.5 * kTwoPi * 0.5 * attack) *
                               std::sin(0.5 * kTwoPi * 0.5 * std::max(0.0, release));
            double v = 0.0;
            for (size_t h = 0; h < 4; ++h) {
                const double partial = static_cast<double>(2 * h + 1);
                v += kHarmonics[h] * (std::sin(kTwoPi * partial * f * t) +
                                      std::sin(kTwoPi * partial * (f + kBeatHz) * t));
            }
            s[at + i] += static_cast<float>(v * env);
        }
    }
    finish(s, kLevelDb);
    return s;
}

std::vector<float> Sfx::glassShatter() {
    // A crack of bright noise, then many small high shards ringing out.
    Rng rng(1900);
    std::vector<float> s(frames(1.1), 0.0f);
    SvFilter high;
    high.set(2500.0, 0.2, kSampleRate);
    for (size_t i = 0; i < frames(0.25); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] += static_cast<float>(high.highPass(rng.bipolar()) * std::exp(-t / 0.04) *
                                   std::min(1.0, t / 0.001));
    }
    for (int k = 0; k < 48; ++k) {
        // Most shards fly at the crack; the rest tinkle down over half a second.
        const bool late = k % 3 == 0;
        const double f = 2500.0 + 7000.0 * rng.unit();
        const double start = late ? 0.1 + 0.5 * rng.unit() : 0.08 * rng.unit() * rng.unit();
        const double decay = late ? 0.02 + 0.05 * rng.unit() : 0.03 + 0.1 * rng.unit();
        const double level = (late ? 0.5 : 1.0) * (0.12 + 0.2 * rng.unit());
        const size_t at = frames(start);
        for (size_t i = 0; at + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            s[at + i] += static_cast<float>(level * std::sin(kTwoPi * f * t) *
                                            std::exp(-t / decay) * std::min(1.0, t / 0.0005));
        }
    }
    const size_t fade = frames(0.05);
    for (size_t i = 0; i < fade; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    finish(s, kLevelDb);
    return s;
}

}  // namespace sg
