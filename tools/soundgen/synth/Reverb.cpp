/*
 * Runs the mono input separately through a left and a right chain: eight parallel combs are
 * summed, then smeared by four all-passes in series. Delay contents live in the object, so a
 * second process call starts with the tail of the first.
 */
#include "tools/soundgen/synth/Reverb.h"

namespace sg {

namespace {

// Mutually prime lengths (at 44.1 kHz) so the combs' echoes do not line up.
constexpr int kCombLengths[] = {1117, 1189, 1277, 1361, 1427, 1493, 1559, 1621};
constexpr int kAllPassLengths[] = {557, 443, 337, 227};
constexpr int kStereoSpread = 23;

}  // namespace

// Feedback spans 0.7 to 0.98, below 1 so the tail dies away.
Reverb::Reverb(float size, float decay, float damping)
    : m_feedback(0.7f + 0.28f * decay), m_damping(damping * 0.4f) {
    // Much longer combs than these start to flutter audibly.
    const float scale = 0.75f + 0.5f * size;
    for (int side = 0; side < 2; ++side) {
        for (int len : kCombLengths) {
            Comb c;
            // At size 0.5 the scale is 1, making the first comb 1117 samples on the left and 1140
            // on the right.
            c.line.assign(static_cast<size_t>((len + side * kStereoSpread) * scale), 0.0f);
            m_combs[side].push_back(c);
        }
        for (int len : kAllPassLengths) {
            AllPass a;
            a.line.assign(static_cast<size_t>((len + side * kStereoSpread) * scale), 0.0f);
            m_allPasses[side].push_back(a);
        }
    }
}

float Reverb::comb(Comb& c, float in) {
    const float out = c.line[c.pos];
    // A one-pole low-pass inside the loop, so highs fade faster with each pass.
    c.store = out * (1.0f - m_damping) + c.store * m_damping;
    c.line[c.pos] = in + c.store * m_feedback;
    if (++c.pos == c.line.size()) {
        c.pos = 0;
    }
    return out;
}

float Reverb::allPass(AllPass& a, float in) {
    const float delayed = a.line[a.pos];
    const float out = delayed - in;
    // Stored after the old value is read, giving a delay of the full line length.
    a.line[a.pos] = in + delayed * 0.5f;
    if (++a.pos == a.line.size()) {
        a.pos = 0;
    }
    return out;
}

StereoBuffer Reverb::process(const std::vector<float>& in) {
    StereoBuffer out(in.size());
    std::vector<float>* channels[2] = {&out.left(), &out.right()};
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& dst = *channels[side];
        for (size_t i = 0; i < in.size(); ++i) {
            // Scaled down because eight resonating combs add up.
            const float x = in[i] * 0.05f;
            float acc = 0.0f;
            for (Comb& c : m_combs[side]) {
                acc += comb(c, x);
            }
            for (AllPass& a : m_allPasses[side]) {
                acc = allPass(a, acc);
            }
            dst[i] = acc;
        }
    }
    return out;
}

}  // namespace sg
