#pragma once

namespace sg {

// Attack-decay-sustain-release envelope, evaluated in closed form from the
// time since the note started and the length of the held gate (seconds).
class Adsr {
public:
    Adsr() = default;
    Adsr(float attack, float decay, float sustain, float release)
        : m_attack(attack), m_decay(decay), m_sustain(sustain), m_release(release) {}

    float level(double t, double gate) const;
    // Time after which the level stays 0.
    double end(double gate) const { return gate + m_release; }
    float release() const { return m_release; }

private:
    float held(double t) const;

    float m_attack = 0.005f;
    float m_decay = 0.1f;
    float m_sustain = 0.8f;
    float m_release = 0.1f;
};

}  // namespace sg
