#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/audio/CueNumbers.h"
#include "tests/soundgen/SoundTestSupport.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/CueSheet.h"

namespace {

nlohmann::json loadCues() {
    std::ifstream in(soundtest::soundPath("cues.json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The game addresses sounds by the numbers of CueNumbers, from the first music to
// the shatter, with no gap; only music loops.
TEST(CueSheet, EveryCueTheGamePlaysIsListedAndDecodes) {
    const nlohmann::json cues = loadCues();
    ASSERT_FALSE(cues.is_discarded());
    ASSERT_TRUE(cues.is_object());
    std::set<int> numbers;
    for (auto it = cues.begin(); it != cues.end(); ++it) {
        numbers.insert(std::stoi(it.key()));
    }
    std::set<int> expected;
    for (int i = 0; i <= CueNumbers::kGlassShatter; ++i) {
        expected.insert(i);
    }
    EXPECT_EQ(numbers, expected);

    for (auto it = cues.begin(); it != cues.end(); ++it) {
        const int cue = std::stoi(it.key());
        const nlohmann::json& c = it.value();
        ASSERT_TRUE(c.contains("file") && c.contains("loop") && c.contains("gain")) << cue;
        const std::string file = c["file"].get<std::string>();
        EXPECT_EQ(c["loop"].get<bool>(), cue < CueNumbers::kBgmFirst + CueNumbers::kBgmCount)
            << file;
        const float gain = c["gain"].get<float>();
        EXPECT_GT(gain, 0.0f) << file;
        EXPECT_LE(gain, 1.0f) << file;

        sg::OggDecoder::Audio audio;
        ASSERT_TRUE(sg::OggDecoder::decode(soundtest::soundPath(file), audio)) << file;
        EXPECT_EQ(audio.sampleRate, sg::kSampleRate) << file;
        float peak = 0.0f;
        for (const std::vector<float>& channel : audio.samples) {
            peak = std::max(peak, sg::Analysis::peak(channel));
        }
        EXPECT_LT(peak, 1.0f) << file << " clips";
        EXPECT_GT(peak, 0.3f) << file << " is nearly silent";
    }
}

TEST(CueSheet, TheTwelveTracksFitTheWebBudget) {
    std::uintmax_t total = 0;
    for (int i = 0; i < CueNumbers::kBgmCount; ++i) {
        total += std::filesystem::file_size(
            soundtest::soundPath(sg::CueSheet::file(CueNumbers::kBgmFirst + i)));
    }
    // The music loads after the first screen, so it lies outside the first screen's budget; at
    // the encoder's quality the twelve come to about 8.8 MB, and this leaves a little room
    // while still catching a quality or length raised by mistake (one step of quality is
    // about three megabytes more).
    EXPECT_LT(total, 10u * 1000u * 1000u);
}

// The encoder's quality shows in how high the music reaches: below the chosen quality the codec
// cuts everything above 15.2 kHz (a share of the energy under 1e-7 is left there), at it the
// hats and the bright leads keep 2e-4 to 1e-3 of their energy above 15.5 kHz.
TEST(CueSheet, TheTracksKeepTheirTopOctave) {
    constexpr double kTopHz = 15500.0;
    constexpr double kMinTopShare = 1e-5;
    constexpr size_t kStretch = size_t{1} << 20;  // 24 s from the middle of the loop
    for (int i = 0; i < CueNumbers::kBgmCount; ++i) {
        const std::string file = sg::CueSheet::file(CueNumbers::kBgmFirst + i);
        const sg::OggDecoder::Audio audio = soundtest::decodeSound(file);
        ASSERT_GT(audio.frames(), kStretch) << file;
        const size_t from = (audio.frames() - kStretch) / 2;
        const std::vector<float> middle(
            audio.samples[0].begin() + static_cast<long>(from),
            audio.samples[0].begin() + static_cast<long>(from + kStretch));
        EXPECT_GT(1.0 - sg::Analysis::energyBelow(middle, kTopHz, audio.sampleRate), kMinTopShare)
            << file;
    }
}

}  // namespace
