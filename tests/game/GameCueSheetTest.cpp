#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/audio/CTilvSound.h"

namespace {

// The generated cue sheet of the build's asset tree: every cue the sound
// manager plays can be heard, and the music cues stream.
TEST(GameCueSheetTest, EveryGameCueIsAudible) {
    const std::string cues = std::string(KOBETA_ASSET_DIR) + "/sound/cues.json";
    if (!std::filesystem::exists(cues)) {
        GTEST_SKIP() << "this build generates no sounds";
    }
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
    device.initializeLoopback(44100);
    ASSERT_TRUE(device.loadCueSheet(cues));
    for (int cue = 0; cue <= CTilvSound::kCueGlassShatter; ++cue) {
        EXPECT_TRUE(device.hasCue(cue)) << cue;
    }
    for (int music = 0; music < CTilvSound::GetInstance().getBgmNum(); ++music) {
        device.playMusic(music);
        EXPECT_EQ(device.getPlayingMusicCue(), music);
    }
    device.finalize();
}

}  // namespace
