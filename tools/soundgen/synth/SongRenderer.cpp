#include "tools/soundgen/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/PingPongDelay.h"
#include "tools/soundgen/synth/Reverb.h"
#include "tools/soundgen/synth/Voice.h"
#include "tools/soundgen/synth/VorbisWriter.h"

namespace sg {

namespace {

constexpr float kTargetRms = 0.16f;  // about -16 dBFS before limiting
constexpr float kCeiling = 0.85f;    // -1.4 dBFS: room for the encoder's overshoot
constexpr float kKnee = 0.55f;
constexpr float kReferenceRms = 0.25f;  // a calibrated held note
constexpr float kFinalRms = 0.19f;      // about -14.4 dBFS
constexpr float kMaxExtraDrive = 1.6f;
constexpr size_t kStartSearchFrames = kSampleRate / 20;  // how far before the loop start to look
constexpr double kStartFadeIn = 0.01;

struct DrumMix {
    float gain;
    float pan;
    float reverb;
    bool ducked;
};

DrumMix drumMix(Drum d) {
    switch (d) {
        case Drum::Kick:
            return {0.7f, 0.0f, 0.02f, false};
        case Drum::Snare:
            return {0.9f, 0.05f, 0.25f, false};
        case Drum::Clap:
            return {0.7f, -0.05f, 0.3f, false};
        case Drum::ClosedHat:
            return {1.8f, 0.3f, 0.05f, false};
        case Drum::OpenHat:
            return {1.2f, -0.3f, 0.1f, false};
        case Drum::Rim:
            return {0.5f, -0.35f, 0.2f, false};
        case Drum::Crash:
            return {0.4f, 0.2f, 0.2f, true};
        case Drum::Riser:
            return {0.35f, 0.0f, 0.4f, true};
        case Drum::Tom:
            return {0.45f, 0.25f, 0.2f, false};
    }
    return {0.0f, 0.0f, 0.0f, false};
}

float softClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) {
        return x;
    }
    const float over = (a - kKnee) / (1.0f - kKnee);
    const float y = kKnee + (1.0f - kKnee) * std::tanh(over);
    return x < 0.0f ? -y : y;
}

}  // namespace

SongRenderer::SongRenderer(const TrackDef& def)
    : m_def(def),
      m_stepFrames(static_cast<size_t>(std::lround(kSampleRate * 60.0 / def.bpm / 4.0))) {}

float SongRenderer::loudness(const Patch& patch, Part part) const {
    const size_t index = static_cast<size_t>(part);
    if (m_calibration[index] > 0.0f) {
        return m_calibration[index];
    }
    // One held note in the part's register: patches differ a lot in level, so
    // each is brought to the same loudness before the mix gains apply.
    int midi = m_def.leadCenter;
    if (part == Part::Bass) {
        midi = m_def.root;
    } else if (part == Part::Pad || part == Part::Stab) {
        midi = m_def.padCenter;
    } else if (part == Part::Arp) {
        midi = m_def.padCenter + 12 * m_def.arpOctave;
    }
    const std::vector<float> note = Voice::renderMono(patch, Voice::midiToHz(midi), 0.8f, 0.4, 1);
    const float rms = Analysis::rms(note, 0, static_cast<size_t>(0.4 * kSampleRate));
    m_calibration[index] = rms > 0.0f ? kReferenceRms / rms : 1.0f;
    return m_calibration[index];
}

std::vector<float> SongRenderer::duckCurve(const Score& score, size_t loop) const {
    std::vector<float> curve(loop, 1.0f);
    std::vector<size_t> kicks;
    for (const DrumEvent& e : score.drums) {
        if (e.drum == Drum::Kick) {
            kicks.push_back(static_cast<size_t>(e.step * m_stepFrames) % loop);
        }
    }
    if (kicks.empty() || m_def.duck <= 0.0f) {
        return curve;
    }
    std::sort(kicks.begin(), kicks.end());
    const double attack = 0.004 * kSampleRate;
    const double release = 0.11 * kSampleRate;
    // Time since the latest kick, counted around the loop so the curve is periodic.
    for (size_t i = 0; i < loop; ++i) {
        auto it = std::upper_bound(kicks.begin(), kicks.end(), i);
        const size_t last = it == kicks.begin() ? kicks.back() : *(it - 1);
        const double since = static_cast<double>((i + loop - last) % loop);
        const double env = since < attack ? since / attack : std::exp(-(since - attack) / release);
        curve[i] = static_cast<float>(1.0 - m_def.duck * env);
    }
    return curve;
}

SongRenderer::Buses SongRenderer::renderBuses(const Score& score, size_t frames) const {
    const size_t loop = loopFrames(score);
    Buses b{StereoBuffer(frames), std::vector<float>(frames, 0.0f),
            std::vector<float>(frames, 0.0f)};
    const std::vector<float> duck = duckCurve(score, loop);

    std::vector<float> l;
    std::vector<float> r;
    const uint64_t seed = m_def.seed * 1000003u;
    for (const NoteEvent& n : score.notes) {
        const Patch* patch = &m_def.lead;
        const PartMix* mix = &m_def.leadMix;
        switch (n.part) {
            case Part::Lead:
                break;
            case Part::LeadChorus:
                patch = &m_def.leadChorus;
                break;
            case Part::Bass:
                patch = &m_def.bass;
                mix = &m_def.bassMix;
                break;
            case Part::Pad:
                patch = &m_def.pad;
                mix = &m_def.padMix;
                break;
            case Part::Arp:
                patch = &m_def.arp;
                mix = &m_def.arpMix;
                break;
            case Part::Stab:
                patch = &m_def.stab;
                mix = &m_def.stabMix;
                break;
        }
        const float level = mix->gain * loudness(*patch, n.part);
        const double gate = n.length * m_stepFrames / kSampleRate;
        // The seed follows the note and its place in the bar, not its order, so
        // the same note on the same beat sounds the same on every pass.
        const uint64_t noteSeed = seed + static_cast<uint64_t>(n.part) * 7919u +
                                  static_cast<uint64_t>(n.midi) * 131u +
                                  static_cast<uint64_t>(std::fmod(n.step, 16.0) * 4.0);
        Voice::render(*patch, Voice::midiToHz(n.midi), n.velocity, gate, noteSeed, l, r);
        const size_t at = static_cast<size_t>(n.step * m_stepFrames);
        const float gl = level * std::sqrt(1.0f - mix->pan);
        const float gr = level * std::sqrt(1.0f + mix->pan);
        const size_t count = std::min(l.size(), frames - std::min(frames, at));
        for (size_t i = 0; i < count; ++i) {
            const size_t k = at + i;
            const float d = duck[k % loop];
            const float sl = l[i] * gl * d;
            const float sr = r[i] * gr * d;
            b.dry.left()[k] += sl;
            b.dry.right()[k] += sr;
            const float mono = 0.5f * (sl + sr);
            b.reverbSend[k] += mono * mix->reverb;
            b.delaySend[k] += mono * mix->delay;
        }
    }

    DrumKit kit(m_def.kit, m_def.seed);
    for (const DrumEvent& e : score.drums) {
        const DrumMix mix = drumMix(e.drum);
        const std::vector<float> riser =
            e.drum == Drum::Riser
                ? DrumKit::riser(e.length * m_stepFrames / kSampleRate, m_def.seed)
                : std::vector<float>();
        const std::vector<float>& hit = e.drum == Drum::Riser ? riser : kit.hit(e.drum);
        const size_t at = static_cast<size_t>(e.step * m_stepFrames);
        const float g = mix.gain * e.velocity;
        const float gl = g * std::sqrt(1.0f - mix.pan);
        const float gr = g * std::sqrt(1.0f + mix.pan);
        const size_t count = std::min(hit.size(), frames - std::min(frames, at));
        for (size_t i = 0; i < count; ++i) {
            const size_t k = at + i;
            const float d = mix.ducked ? duck[k % loop] : 1.0f;
            b.dry.left()[k] += hit[i] * gl * d;
            b.dry.right()[k] += hit[i] * gr * d;
            b.reverbSend[k] += hit[i] * g * mix.reverb * d;
        }
    }
    return b;
}

StereoBuffer SongRenderer::mixEffects(Buses& b, size_t loop, bool fold) const {
    Reverb reverb(m_def.reverbSize, m_def.reverbDecay, 0.5f);
    StereoBuffer wet = reverb.process(b.reverbSend);
    PingPongDelay delay(m_def.delaySteps * m_stepFrames, m_def.delayFeedback, 0.45f);
    StereoBuffer echo = delay.process(b.delaySend);
    StereoBuffer& mix = b.dry;
    for (size_t i = 0; i < mix.frames(); ++i) {
        mix.left()[i] += wet.left()[i] + 0.5f * echo.left()[i];
        mix.right()[i] += wet.right()[i] + 0.5f * echo.right()[i];
    }
    // The instruments, reverb and echo are all linear in their input, so folding
    // their sum once equals folding each: what rings past the end joins the start.
    if (fold) {
        mix.wrapTail(loop);
    }
    return std::move(mix);
}

namespace {

double meanSquare(const StereoBuffer& b) {
    double sum = 0.0;
    for (size_t i = 0; i < b.frames(); ++i) {
        sum += b.left()[i] * b.left()[i] + b.right()[i] * b.right()[i];
    }
    return sum / static_cast<double>(std::max<size_t>(1, 2 * b.frames()));
}

// Gain into the soft clipper, then up to the ceiling.
StereoBuffer limited(const StereoBuffer& in, float drive) {
    StereoBuffer out = in;
    for (size_t i = 0; i < out.frames(); ++i) {
        out.left()[i] = softClip(out.left()[i] * drive);
        out.right()[i] = softClip(out.right()[i] * drive);
    }
    out.scale(kCeiling / std::max(out.peak(), 1e-6f));
    return out;
}

// Asymmetric waves and the clipper leave each channel a little off zero: a constant shift,
// so taking it away leaves the loop's seam as smooth as it was.
void removeOffset(std::vector<float>& channel) {
    const float offset = static_cast<float>(Analysis::mean(channel));
    for (float& v : channel) {
        v -= offset;
    }
}

// A loop has no beginning of its own, so the file may start anywhere on it: just before the
// first downbeat, at the quietest point of the bar's last few milliseconds, faded in over a
// few more so that the codec does not ring there. A cold start then begins at silence
// instead of mid-swing, and later passes round the loop dip only for those milliseconds,
// at a point where the wave is near zero anyway.
void startAtSilence(StereoBuffer& mix) {
    const size_t n = mix.frames();
    if (n < 2 * kStartSearchFrames) {
        return;
    }
    const std::vector<float>& l = mix.left();
    const std::vector<float>& r = mix.right();
    // Both the sample and the next count, so the start is also where the wave is flat.
    auto loudness = [&](size_t i) {
        const size_t next = (i + 1) % n;
        return std::fabs(l[i]) + std::fabs(r[i]) + std::fabs(l[next]) + std::fabs(r[next]);
    };
    size_t best = 0;
    for (size_t i = n - kStartSearchFrames; i < n; ++i) {
        if (loudness(i) < loudness(best)) {
            best = i;
        }
    }
    for (std::vector<float>* channel : {&mix.left(), &mix.right()}) {
        std::rotate(channel->begin(), channel->begin() + static_cast<long>(best), channel->end());
        VorbisWriter::fadeIn(*channel, kStartFadeIn);
    }
}

}  // namespace

void SongRenderer::master(StereoBuffer& mix) {
    const double rms = std::sqrt(meanSquare(mix));
    if (rms <= 0.0) {
        return;
    }
    // Every track should come out equally loud: tracks with sharper peaks get
    // driven a little harder into the clipper, within a limit.
    const float start = static_cast<float>(kTargetRms / rms);
    float drive = start;
    StereoBuffer out = limited(mix, drive);
    for (int pass = 0; pass < 3; ++pass) {
        const double got = std::sqrt(meanSquare(out));
        if (got >= kFinalRms * 0.97) {
            break;
        }
        drive = std::min(drive * static_cast<float>(kFinalRms / got), start * kMaxExtraDrive);
        out = limited(mix, drive);
    }
    mix = std::move(out);
}

double SongRenderer::tailSeconds() const {
    constexpr double kReverbTail = 3.5;  // longest reverb, to -60 dB
    constexpr double kNotesTail = 2.0;   // longest release of a note past its gate
    const double echo = static_cast<double>(m_def.delaySteps * m_stepFrames) / kSampleRate;
    const double repeats = m_def.delayFeedback > 0.0f
                               ? std::ceil(std::log(1e-4) / std::log(m_def.delayFeedback))
                               : 1.0;
    return std::max(kReverbTail, echo * repeats) + kNotesTail;
}

StereoBuffer SongRenderer::renderLoopMix(const Score& score) const {
    const size_t loop = loopFrames(score);
    const size_t frames = loop + static_cast<size_t>(tailSeconds() * kSampleRate);
    Buses b = renderBuses(score, frames);
    return mixEffects(b, loop, true);
}

StereoBuffer SongRenderer::render(const Score& score) const {
    StereoBuffer mix = renderLoopMix(score);
    // Centred before the clipper so that it bites both halves of the wave alike, and again
    // after it for what it leaves.
    for (int pass = 0; pass < 2; ++pass) {
        removeOffset(mix.left());
        removeOffset(mix.right());
        if (pass == 0) {
            master(mix);
        }
    }
    startAtSilence(mix);
    return mix;
}

StereoBuffer SongRenderer::renderUnfolded(const Score& score, size_t extraFrames) const {
    Buses b = renderBuses(score, loopFrames(score) + extraFrames);
    return mixEffects(b, loopFrames(score), false);
}

}  // namespace sg
