#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace sg {

// Measurements to check sounds by number: level, brightness and pitch.
class Analysis {
public:
    static float peak(const std::vector<float>& s);
    // Root mean square over [start, start + count), clipped to the signal.
    static float rms(const std::vector<float>& s, size_t start, size_t count);
    static float toDb(float level);
    // The highest RMS over any `window` frames (stepped by a tenth of it): the level a
    // listener hears from a short sound, whatever the length of its quiet tail.
    static float loudestRms(const std::vector<float>& s, size_t window);
    static double mean(const std::vector<float>& s);
    // How far the sharpest step of the signal stands out from its surroundings: the
    // largest ratio of a second difference to the RMS of the second differences within
    // `halfWindow` frames around it. Steps below `floor` are ignored. A click stands
    // far out; a sound's own waveform, even a bright one, does not.
    static double worstJump(const std::vector<float>& s, size_t halfWindow, float floor);
    // The share (0..1) of the signal's spectral energy below `hz`.
    static double energyBelow(const std::vector<float>& s, double hz, int sampleRate);
    // Amplitude-weighted mean frequency (Hz) of a Hann-windowed stretch.
    static double spectralCentroid(const std::vector<float>& s, size_t start, size_t count,
                                   int sampleRate);
    // Fundamental frequency (Hz) of a stretch by the cumulative-mean-normalised
    // difference method; 0 when no periodicity is found between the bounds.
    static double pitch(const std::vector<float>& s, size_t start, size_t count, int sampleRate,
                        double minHz, double maxHz);
    // In-place radix-2 transform; the size must be a power of two.
    static void fft(std::vector<std::complex<double>>& a);
};

}  // namespace sg
