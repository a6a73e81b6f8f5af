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
    EXPECT_LT(total, 6u * 1000u * 1000u);
}

}  // namespace
