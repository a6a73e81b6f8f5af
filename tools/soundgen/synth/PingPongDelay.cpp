/*
 * Echoes a mono signal through two cross-fed ring buffers. An impulse returns first on the left at
 * full level, then on the right scaled by tone * feedback. The result is wet only and as long as
 * the input, so later echoes are cut off.
 */
#include "tools/soundgen/synth/PingPongDelay.h"

namespace sg {

// At least one frame, since an empty line could not be indexed.
PingPongDelay::PingPongDelay(size_t delayFrames, float feedback, float tone)
    : m_delay(delayFrames < 1 ? 1 : delayFrames), m_feedback(feedback), m_tone(tone) {}

StereoBuffer PingPongDelay::process(const std::vector<float>& in) {
    StereoBuffer out(in.size());
    std::vector<float> lineL(m_delay, 0.0f);
    std::vector<float> lineR(m_delay, 0.0f);
    float lpL = 0.0f;
    float lpR = 0.0f;
    size_t pos = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        const float dl = lineL[pos];
        const float dr = lineR[pos];
        lpL += m_tone * (dl - lpL);
        lpR += m_tone * (dr - lpR);
        // The input enters on the left; each side feeds the other.
        lineL[pos] = in[i] + lpR * m_feedback;
        lineR[pos] = lpL * m_feedback;
        out.left()[i] = dl;
        out.right()[i] = dr;
        if (++pos == m_delay) {
            pos = 0;
        }
    }
    return out;
}

}  // namespace sg
