/*
 * Mixes mono signals into a stereo pair, folds a loop's ringing tail back onto its start, and
 * scales or measures both channels alike.
 */
#include "tools/soundgen/synth/StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace sg {

void StereoBuffer::addMono(const std::vector<float>& mono, size_t at, float gain, float pan) {
    if (at >= frames()) {
        return;
    }
    // Pan -1..1 becomes an angle of 0..pi/2; the factor sqrt(2) then gives unity gain on both
    // sides at centre and about 1.414 at a hard pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.7853981634f;
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    const size_t n = std::min(mono.size(), frames() - at);
    for (size_t i = 0; i < n; ++i) {
        m_left[at + i] += mono[i] * gl;
        m_right[at + i] += mono[i] * gr;
    }
}

void wrapTail(std::vector<float>& samples, size_t loopFrames) {
    if (loopFrames == 0) {
        samples.clear();
        return;
    }
    // The modulo folds a tail longer than the loop several times: with loopFrames 4, frames 4 and
    // 9 land on 0 and 1.
    for (size_t i = loopFrames; i < samples.size(); ++i) {
        samples[i % loopFrames] += samples[i];
    }
    samples.resize(loopFrames, 0.0f);
}

void StereoBuffer::wrapTail(size_t loopFrames) {
    sg::wrapTail(m_left, loopFrames);
    sg::wrapTail(m_right, loopFrames);
}

void StereoBuffer::scale(float gain) {
    for (size_t i = 0; i < frames(); ++i) {
        m_left[i] *= gain;
        m_right[i] *= gain;
    }
}

float StereoBuffer::peak() const {
    float p = 0.0f;
    for (size_t i = 0; i < frames(); ++i) {
        p = std::max({p, std::fabs(m_left[i]), std::fabs(m_right[i])});
    }
    return p;
}

}  // namespace sg
