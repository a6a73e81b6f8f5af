/*
 * Renders one mono float buffer per drum, using decaying exponential envelopes over swept sines,
 * filtered noise and detuned oscillators. The constructor runs the voice methods in turn, stores
 * each result under its Drum value and then fades in the first samples, so playback is a plain
 * lookup through hit(). Voices share no state: oscillators, filters and random generators are
 * local to each call, and the same parameters and seed give the same kit. Within a voice, the loop
 * must run in sample order, because phases and filters carry over from one sample to the next.
 */
#include "tools/soundgen/synth/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth/Oscillator.h"
#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/StereoBuffer.h"
#include "tools/soundgen/synth/SvFilter.h"

namespace sg {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The fraction of a frame is dropped, so a length under one sample gives an empty buffer, which
// the render loops and the fade simply skip.
size_t framesFor(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// A short fade-in so no hit starts with a step.
void softenOnset(std::vector<float>& s) {
    // Hits shorter than 24 samples fade over their whole length. At 24, sample 0 becomes 0 and
    // sample 12 is halved.
    const size_t n = std::min<size_t>(s.size(), 24);
    for (size_t i = 0; i < n; ++i) {
        s[i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

// Metallic noise: six detuned squares at inharmonic ratios, the classic
// drum-machine cymbal source.
float metal(Oscillator* oscs, double base) {
    static const double kRatios[6] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
    float s = 0.0f;
    for (int k = 0; k < 6; ++k) {
        s += oscs[k].next(Wave::Square, base * kRatios[k], kSampleRate);
    }
    return s / 6.0f;
}

}  // namespace

DrumKit::DrumKit(const Params& p, uint64_t seed) {
    // One slot per Drum value. A new drum needs a larger count here as well as its own renderer,
    // or its index runs past the end.
    m_hits.resize(9);
    m_hits[static_cast<int>(Drum::Kick)] = kick(p);
    // Different offsets give the noisy voices separate random streams, so layered hits don't share
    // the same noise.
    m_hits[static_cast<int>(Drum::Snare)] = snare(p, seed + 1);
    m_hits[static_cast<int>(Drum::Clap)] = clap(p, seed + 2);
    m_hits[static_cast<int>(Drum::ClosedHat)] = hat(p, p.hatDecay, seed + 3);
    m_hits[static_cast<int>(Drum::OpenHat)] = hat(p, p.openHatDecay, seed + 4);
    m_hits[static_cast<int>(Drum::Rim)] = rim(p);
    m_hits[static_cast<int>(Drum::Crash)] = crash(p, seed + 5);
    m_hits[static_cast<int>(Drum::Riser)] = riser(1.0, seed + 6);
    m_hits[static_cast<int>(Drum::Tom)] = tom(p);
    for (auto& h : m_hits) {
        softenOnset(h);
    }
}

// The reference points into the kit and lasts only as long as the kit does.
const std::vector<float>& DrumKit::hit(Drum drum) const {
    return m_hits[static_cast<int>(drum)];
}

std::vector<float> DrumKit::kick(const Params& p) const {
    std::vector<float> s(framesFor(p.kickDecay * 2.2));
    double phase = 0.0;
    SvFilter clickFilter;
    clickFilter.set(3000.0, 0.1, kSampleRate);
    // A fixed seed: the click's noise is the same in every kit, whatever seed the kit gets.
    Rng rng(7);
    const float k = 1.0f + p.kickDrive * 4.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // With the defaults the pitch starts at 52 * 3.5 = 182 Hz and falls towards 52 with a 35
        // ms time constant.
        const double f = p.kickPitch * (1.0 + (p.kickSweep - 1.0) * std::exp(-t / 0.035));
        // Phase is summed in cycles because the frequency moves; multiplying the current frequency
        // by the time would bend the sweep wrongly.
        phase += f / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / p.kickDecay * 2.0);
        const double click =
            p.kickClick * clickFilter.bandPass(rng.bipolar()) * std::exp(-t / 0.004);
        // Dividing by tanh(k) keeps a full-scale input at full scale, so drive adds saturation
        // rather than peak level.
        s[i] = static_cast<float>(std::tanh((body + click) * k) / std::tanh(k));
    }
    return s;
}

std::vector<float> DrumKit::snare(const Params& p, uint64_t seed) const {
    std::vector<float> s(framesFor(p.snareDecay * 3.0));
    Rng rng(seed);
    SvFilter noiseFilter;
    noiseFilter.set(p.snareCutoff, 0.2, kSampleRate);
    SvFilter lowCut;
    lowCut.set(400.0, 0.0, kSampleRate);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = p.snareTone * (1.0 + 0.5 * std::exp(-t / 0.01));
        phase += f / kSampleRate;
        const double tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.05);
        // Only the noise follows snareDecay; the tone keeps its own 50 ms decay.
        const double noise = lowCut.highPass(noiseFilter.lowPass(rng.bipolar())) *
                             std::exp(-t / (p.snareDecay * 0.6));
        s[i] = static_cast<float>((1.0 - p.snareNoise) * tone + p.snareNoise * 1.4 * noise);
    }
    return s;
}

std::vector<float> DrumKit::clap(const Params& p, uint64_t seed) const {
    std::vector<float> s(framesFor(0.35));
    Rng rng(seed);
    SvFilter band;
    band.set(1300.0, 0.35, kSampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Three quick bursts, then the room of the last one.
        double env = 0.0;
        for (int b = 0; b < 3; ++b) {
            // At the default spread the bursts start at 0, 11 and 22 ms and the tail at 33 ms.
            // Taking the maximum instead of the sum stops overlaps from raising the level.
            const double tb = t - b * p.clapSpread;
            if (tb >= 0.0) {
                env = std::max(env, std::exp(-tb / 0.006));
            }
        }
        const double last = t - 3 * p.clapSpread;
        if (last >= 0.0) {
            env = std::max(env, 0.8 * std::exp(-last / 0.09));
        }
        s[i] = static_cast<float>(band.bandPass(rng.bipolar()) * env * 2.2);
    }
    return s;
}

std::vector<float> DrumKit::hat(const Params& p, double decay, uint64_t seed) const {
    // Four time constants leave about 2% of the level at the cut, for the closed and open hat
    // alike.
    std::vector<float> s(framesFor(decay * 4.0));
    Rng rng(seed);
    Oscillator oscs[6];
    SvFilter high;
    high.set(p.hatCutoff, 0.25, kSampleRate);
    SvFilter top;
    top.set(14000.0, 0.0, kSampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float src = 0.55f * metal(oscs, 410.0) + 0.45f * rng.bipolar();
        s[i] = static_cast<float>(top.lowPass(high.highPass(src)) * std::exp(-t / decay) * 0.9);
    }
    return s;
}

std::vector<float> DrumKit::rim(const Params& p) const {
    std::vector<float> s(framesFor(0.08));
    Oscillator a;
    Oscillator b;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Both partials follow snareTone, so the rim is retuned with the snare: 817 and 1729 Hz at
        // 190.
        const float x = a.next(Wave::Triangle, p.snareTone * 4.3, kSampleRate) +
                        0.6f * b.next(Wave::Sine, p.snareTone * 9.1, kSampleRate);
        s[i] = static_cast<float>(x * std::exp(-t / 0.012) * 0.7);
    }
    return s;
}

std::vector<float> DrumKit::crash(const Params& p, uint64_t seed) const {
    std::vector<float> s(framesFor(1.8));
    Rng rng(seed);
    Oscillator oscs[6];
    SvFilter high;
    high.set(p.hatCutoff * 0.6, 0.1, kSampleRate);
    SvFilter top;
    top.set(12000.0, 0.0, kSampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float src = 0.35f * metal(oscs, 530.0) + 0.65f * rng.bipolar();
        const double env = std::exp(-t / 0.55) * (1.0 - std::exp(-t / 0.002));
        s[i] = static_cast<float>(top.lowPass(high.highPass(src)) * env * 0.8);
    }
    return s;
}

std::vector<float> DrumKit::tom(const Params& p) const {
    std::vector<float> s(framesFor(0.4));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = p.tomPitch * (1.0 + 0.6 * std::exp(-t / 0.04));
        phase += f / kSampleRate;
        s[i] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.14));
    }
    return s;
}

std::vector<float> DrumKit::riser(double seconds, uint64_t seed) {
    std::vector<float> s(framesFor(seconds));
    Rng rng(seed);
    SvFilter band;
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(s.size());
        // Retuning every 32 samples saves work, and index 0 qualifies, so the filter is set before
        // its first use. The centre rises exponentially from 300 Hz towards 12000, passing about
        // 1900 halfway.
        if (i % 32 == 0) {
            band.set(300.0 * std::pow(40.0, x), 0.55, kSampleRate);
        }
        // Swells up to the downbeat, with a tiny fade at the very end.
        const double env = x * x * std::min(1.0, (1.0 - x) * 200.0);
        s[i] = static_cast<float>(band.bandPass(rng.bipolar()) * env * 1.2);
    }
    return s;
}

}  // namespace sg
