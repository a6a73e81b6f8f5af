/*
 * Turns one note of a patch into left and right sample buffers. The unison oscillators are summed
 * with noise, then run through a low-pass filter per channel, saturation and the amplitude
 * envelope. Pitch envelope, vibrato, pulse width and phase modulation are worked out once per
 * sample and shared by all unison voices. The mono path runs the same stereo render at zero width
 * and folds it down. One generator seeded per call supplies the start phases first and the noise
 * after, so reordering its draws changes the output.
 */
#include "tools/soundgen/synth/Voice.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/StereoBuffer.h"
#include "tools/soundgen/synth/SvFilter.h"

namespace sg {

namespace {

constexpr int kControlInterval = 16;  // samples between filter updates
constexpr int kMaxUnison = 7;

// Dividing by tanh(k) keeps an input of 1 at 1 whatever the drive, while quieter input is lifted.
// With drive 0.5, k is 4 and 0.25 comes out near 0.76.
float saturate(float x, float drive) {
    if (drive <= 0.0f) {
        return x;
    }
    const float k = 1.0f + drive * 6.0f;
    return std::tanh(x * k) / std::tanh(k);
}

}  // namespace

void Voice::render(const Patch& p, double freq, float velocity, double gate, uint64_t seed,
                   std::vector<float>& left, std::vector<float>& right) {
    const double fs = kSampleRate;
    const size_t frames = static_cast<size_t>(p.amp.end(gate) * fs) + 1;
    left.assign(frames, 0.0f);
    right.assign(frames, 0.0f);

    Rng rng(seed);
    const int unison = std::clamp(p.unison, 1, kMaxUnison);
    Oscillator osc1[kMaxUnison];
    Oscillator osc2[kMaxUnison];
    Oscillator mod;
    float detune[kMaxUnison];
    float panL[kMaxUnison];
    float panR[kMaxUnison];
    for (int u = 0; u < unison; ++u) {
        // Both phases are drawn even when mix2 is zero, so turning the second oscillator on does
        // not shift later draws.
        osc1[u] = Oscillator(rng.unit());
        osc2[u] = Oscillator(rng.unit());
        // Three voices get -1, 0 and 1; a lone voice takes 0, which avoids dividing by zero.
        const float spread = unison == 1 ? 0.0f : (2.0f * u / (unison - 1) - 1.0f);
        detune[u] = std::pow(2.0f, spread * p.detuneCents / 1200.0f);
        const float pan = spread * p.stereoWidth;
        // Equal-power panning: the two squared gains add up to 1. The pan must stay within -1..1
        // or a square root goes negative.
        panL[u] = std::sqrt(0.5f * (1.0f - pan));
        panR[u] = std::sqrt(0.5f * (1.0f + pan));
    }
    // Detuned voices add up roughly by power, hence the square root of their number.
    const float norm = 1.0f / std::sqrt(static_cast<float>(unison)) / (1.0f + p.mix2 * 0.6f);
    const double ratio2 = std::pow(2.0, p.semis2 / 12.0);
    Oscillator vibrato;
    Oscillator pwm;

    SvFilter filterL;
    SvFilter filterR;
    const float level = p.gain * (0.35f + 0.65f * velocity);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / fs;
        if (i % kControlInterval == 0) {
            const double cut =
                p.cutoff + p.keyTrack * freq + p.envAmount * velocity * p.filt.level(t, gate);
            filterL.set(cut, p.resonance, fs);
            filterR.set(cut, p.resonance, fs);
        }
        double f = freq;
        if (p.pitchEnvSemis != 0.0f) {
            f *= std::pow(2.0, p.pitchEnvSemis * std::exp(-t / p.pitchEnvTime) / 12.0);
        }
        if (p.vibratoCents > 0.0f && t > p.vibratoDelay) {
            // Vibrato fades in over a third of a second once its delay has passed.
            const double depth = std::min(1.0, (t - p.vibratoDelay) * 3.0) * p.vibratoCents;
            f *= std::pow(2.0, depth * vibrato.next(Wave::Sine, p.vibratoRate, fs) / 1200.0);
        }
        const double pw = p.pwmDepth > 0.0f
                              ? p.pulseWidth + p.pwmDepth * pwm.next(Wave::Sine, p.pwmRate, fs)
                              : p.pulseWidth;
        double modulation = 0.0;
        if (p.fmRatio > 0.0f) {
            // The index decays to 30 percent of its starting depth, so the attack is the brightest
            // part.
            const double index = p.fmIndex * (0.3 + 0.7 * std::exp(-t / p.fmDecay)) * velocity;
            modulation = index * mod.next(Wave::Sine, f * p.fmRatio, fs);
        }
        float sl = 0.0f;
        float sr = 0.0f;
        for (int u = 0; u < unison; ++u) {
            const double fu = f * detune[u];
            float s = p.fmRatio > 0.0f ? osc1[u].nextPm(fu, fs, modulation)
                                       : osc1[u].next(p.wave1, fu, fs, pw);
            if (p.mix2 > 0.0f) {
                s += p.mix2 * osc2[u].next(p.wave2, fu * ratio2, fs, pw);
            }
            sl += s * panL[u];
            sr += s * panR[u];
        }
        if (p.noise > 0.0f) {
            const float n = p.noise * rng.bipolar();
            sl += n;
            sr += n;
        }
        // The envelope comes after saturation, so a fading note keeps its driven tone.
        const float env = p.amp.level(t, gate) * level * norm;
        left[i] = saturate(filterL.lowPass(sl), p.drive) * env;
        right[i] = saturate(filterR.lowPass(sr), p.drive) * env;
    }
}

std::vector<float> Voice::renderMono(const Patch& patch, double freq, float velocity, double gate,
                                     uint64_t seed) {
    std::vector<float> left;
    std::vector<float> right;
    Patch mono = patch;
    mono.stereoWidth = 0.0f;
    render(mono, freq, velocity, gate, seed, left, right);
    for (size_t i = 0; i < left.size(); ++i) {
        // At zero width each channel carries the signal times 0.7071, so the scaled sum restores
        // it at unity gain.
        left[i] = (left[i] + right[i]) * 0.70710678f;
    }
    return left;
}

}  // namespace sg
