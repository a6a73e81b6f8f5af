#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/soundgen/synth/Score.h"
#include "tools/soundgen/synth/StereoBuffer.h"
#include "tools/soundgen/synth/TrackDef.h"

namespace sg {

// Plays a score through the track's instruments, drums and effects into one
// seamless loop: exactly the loop's length, with every tail that rings past the
// end folded back onto the start.
class SongRenderer {
public:
    explicit SongRenderer(const TrackDef& def);

    // Frames per sixteenth (rounded, so the loop is a whole number of frames).
    size_t stepFrames() const { return m_stepFrames; }
    size_t loopFrames(const Score& score) const { return m_stepFrames * score.steps; }
    // The final loop, normalised, limited and centred on zero, turned to start at a quiet
    // point just before its first bar.
    StereoBuffer render(const Score& score) const;
    // The folded loop before the master stage.
    StereoBuffer renderLoopMix(const Score& score) const;
    // The mix before the master stage, `extraFrames` longer than the loop and
    // not folded: what the loop sounds like the first time, from silence.
    StereoBuffer renderUnfolded(const Score& score, size_t extraFrames) const;

    // How long the loop's end rings on: the reverb, or the echo until it has
    // died away to -80 dB, whichever is longer.
    double tailSeconds() const;

private:
    struct Buses {
        StereoBuffer dry;
        std::vector<float> reverbSend;
        std::vector<float> delaySend;
    };
    Buses renderBuses(const Score& score, size_t frames) const;
    std::vector<float> duckCurve(const Score& score, size_t loop) const;
    StereoBuffer mixEffects(Buses& buses, size_t loop, bool fold) const;
    static void master(StereoBuffer& mix);
    float loudness(const Patch& patch, Part part) const;

    const TrackDef& m_def;
    size_t m_stepFrames;
    mutable float m_calibration[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace sg
