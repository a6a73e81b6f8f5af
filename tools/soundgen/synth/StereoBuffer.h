#pragma once

#include <cstddef>
#include <vector>

namespace sg {

constexpr int kSampleRate = 44100;

// Two channels of float samples, nominal range -1..1.
class StereoBuffer {
public:
    StereoBuffer() = default;
    explicit StereoBuffer(size_t frames) : m_left(frames, 0.0f), m_right(frames, 0.0f) {}

    size_t frames() const { return m_left.size(); }
    std::vector<float>& left() { return m_left; }
    std::vector<float>& right() { return m_right; }
    const std::vector<float>& left() const { return m_left; }
    const std::vector<float>& right() const { return m_right; }

    // Adds a mono signal at frame `at` with constant-power pan (-1 left .. 1 right);
    // whatever would fall past the end is dropped.
    void addMono(const std::vector<float>& mono, size_t at, float gain, float pan);
    // Folds everything past `loopFrames` back onto the start and cuts the buffer
    // to `loopFrames`: what rings on after the loop end is heard at its start,
    // as it would be when the loop plays again.
    void wrapTail(size_t loopFrames);
    void scale(float gain);
    float peak() const;

private:
    std::vector<float> m_left;
    std::vector<float> m_right;
};

// The same folding for one channel.
void wrapTail(std::vector<float>& samples, size_t loopFrames);

}  // namespace sg
