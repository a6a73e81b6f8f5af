/*
 * Builds a temporary folder of audio files for tests, renders a device step by step and measures
 * the samples. The constructor makes the folder and the destructor deletes it; files are written
 * and tones copied under it in between. The left channel that render gathers is what rms and
 * frequency then read as loudness and pitch.
 */
#include "tests/engine/audio/AudioTestBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "game/audio/CueNumbers.h"

namespace fs = std::filesystem;

AudioTestBed::AudioTestBed() {
    std::string pattern = (fs::temp_directory_path() / "kobeta-audio-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real path afterwards. On failure
    // m_root stays empty and the test is marked failed, though it runs on.
    if (::mkdtemp(pattern.data()) != nullptr) {
        m_root = pattern;
    }
    EXPECT_FALSE(m_root.empty());
}

AudioTestBed::~AudioTestBed() {
    // With an error_code, remove_all reports a file error instead of throwing, which from a
    // destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void AudioTestBed::writeFile(const std::string& relativePath, const std::string& bytes) const {
    const fs::path path = fs::path(m_root) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
}

void AudioTestBed::copyTones(const std::string& folder) const {
    const fs::path from = fs::path(KOBETA_FIXTURE_DIR) / "audio";
    const fs::path to = fs::path(m_root) / folder;
    fs::create_directories(to);
    for (const char* name : {"tone440_loop.ogg", "tone660_short.ogg", "tone990_short.ogg"}) {
        fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
    }
}

std::string AudioTestBed::gameCueSheet() {
    std::string text = "{";
    for (int cue = 0; cue <= CueNumbers::kGlassShatter; ++cue) {
        const bool music = cue < CueNumbers::kBgmFirst + CueNumbers::kBgmCount;
        const char* file =
            music ? "tone440_loop.ogg" : (cue % 2 == 0 ? "tone660_short.ogg" : "tone990_short.ogg");
        text += (cue > 0 ? ",\"" : "\"") + std::to_string(cue) + "\": {\"file\": \"" + file +
                "\", \"loop\": " + (music ? "true" : "false") + ", \"gain\": 1.0}";
    }
    return text + "}";
}

std::vector<int16_t> AudioTestBed::render(eng::AudioDevice& device, int steps,
                                          const std::function<void()>& step) {
    std::vector<int16_t> left;
    left.reserve(static_cast<std::size_t>(steps) * kFramesPerStep);
    std::vector<int16_t> frame(static_cast<std::size_t>(kFramesPerStep) * 2);
    for (int i = 0; i < steps; ++i) {
        step();
        EXPECT_TRUE(device.renderSamples(frame.data(), kFramesPerStep));
        for (int f = 0; f < kFramesPerStep; ++f) {
            // Samples are interleaved left, right, so the left one of frame f sits at index 2f.
            left.push_back(frame[static_cast<std::size_t>(f) * 2]);
        }
    }
    return left;
}

double AudioTestBed::rms(const std::vector<int16_t>& samples, std::size_t begin, std::size_t end) {
    // The default end, SIZE_MAX, becomes the sample count here. An empty range then gives 0 rather
    // than a division by zero.
    end = std::min(end, samples.size());
    if (begin >= end) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - begin));
}

double AudioTestBed::frequency(const std::vector<int16_t>& samples) {
    constexpr int kDeadBand = 200;
    int crossings = 0;
    bool below = false;
    std::size_t first = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A crossing counts only after a swing from under -200 to over 200, so small noise around
        // zero adds none.
        if (samples[i] < -kDeadBand) {
            below = true;
        } else if (below && samples[i] > kDeadBand) {
            below = false;
            if (crossings == 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    // n crossings span n - 1 periods: crossings at samples 100, 200 and 300 give 2 * 44100 / 200 =
    // 441 Hz.
    return (crossings - 1) * static_cast<double>(kSampleRate) / static_cast<double>(last - first);
}
