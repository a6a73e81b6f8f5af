#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class AudioDevice;
}

// A private folder with the test tones and a cue sheet, and the measurements
// that tests take on what the loopback device renders.
class AudioTestBed {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kFramesPerStep = kSampleRate / 60;  // one game frame at 60 fps
    static constexpr double kLoopToneHz = 440.0;
    // Rendered RMS at or below this is silence: the 16-bit mix is dithered.
    static constexpr double kSilence = 2.0;

    AudioTestBed();
    ~AudioTestBed();
    AudioTestBed(const AudioTestBed&) = delete;
    AudioTestBed& operator=(const AudioTestBed&) = delete;

    const std::string& root() const { return m_root; }
    // Writes `bytes` to root/relativePath, creating folders.
    void writeFile(const std::string& relativePath, const std::string& bytes) const;
    // Copies the test tones into root/folder: "tone440_loop.ogg" (one second,
    // loops without a seam), "tone660_short.ogg" and "tone990_short.ogg" (half
    // a second each).
    void copyTones(const std::string& folder) const;
    // The game's cue numbers on the test tones: music cues loop the 440 Hz tone,
    // even effect cues sound 660 Hz and odd ones 990 Hz.
    static std::string gameCueSheet();

    // Runs `steps` game frames: `step` (the per-frame update), then one frame
    // of samples rendered. Returns the left channel.
    static std::vector<int16_t> render(eng::AudioDevice& device, int steps,
                                       const std::function<void()>& step);
    static double rms(const std::vector<int16_t>& samples, std::size_t begin = 0,
                      std::size_t end = SIZE_MAX);
    // Tone frequency from rising zero crossings (with a dead band against noise).
    static double frequency(const std::vector<int16_t>& samples);

private:
    std::string m_root;
};
