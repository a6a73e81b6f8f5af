#pragma once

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
    // Amplitude-weighted mean frequency (Hz) of a Hann-windowed stretch.
    static double spectralCentroid(const std::vector<float>& s, size_t start, size_t count,
                                   int sampleRate);
    // Fundamental frequency (Hz) of a stretch by the cumulative-mean-normalised
    // difference method; 0 when no periodicity is found between the bounds.
    static double pitch(const std::vector<float>& s, size_t start, size_t count, int sampleRate,
                        double minHz, double maxHz);
};

}  // namespace sg
