#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundgen/synth/StereoBuffer.h"

namespace sg {

// Tempo-synced echo that bounces between the sides, darker with every repeat.
class PingPongDelay {
public:
    PingPongDelay(size_t delayFrames, float feedback, float tone);
    StereoBuffer process(const std::vector<float>& in);

private:
    size_t m_delay;
    float m_feedback;
    float m_tone;
};

}  // namespace sg
