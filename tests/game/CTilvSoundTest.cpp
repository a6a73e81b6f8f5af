/*
 * Exercises the sound manager against a real audio device object that renders into memory, so the
 * tests can measure loudness and frequency as well as read state. Each test chooses music or
 * triggers effects through CTilvSound, advances time in fixed frames, and compares what the
 * manager reports with what the device holds. The saved settings take part too: volume levels, the
 * effect switch and the pitch switch are changed through the save data and must show in the sound.
 * The last test repeats the operations on a device without output.
 */
#include "game/audio/CTilvSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/FileUtils.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/engine/audio/AudioTestBed.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using Bed = AudioTestBed;
// Time only moves in these steps, so frame counts are durations: 60 steps are one second and 600
// are ten.
constexpr float kFrame = 1.0f / 60.0f;

// The sound manager on a loopback device, with the game's cue sheet found
// through the search paths the way the game finds it.
class CTilvSoundTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        bed.copyTones("sound");
        bed.writeFile("sound/cues.json", Bed::gameCueSheet());
        auto& files = eng::FileUtils::getInstance();
        // Root and search paths are set before the device and the manager start, so that the cue
        // sheet can be found by its bare name.
        files.setResourceRoot(bed.root());
        files.setSearchPaths({"sound", "adx"});
        device.initializeLoopback(Bed::kSampleRate);
        sound.init();  // the device is already open: this only counts
        ASSERT_TRUE(device.hasOutput());
        ASSERT_TRUE(device.hasCue(33)) << "the game's cue sheet was not found";
    }
    void TearDown() override {
        // Openings are counted: SetUp makes two, and some tests add another. A single finalize
        // would leave the device open for the next test.
        while (device.isInitialized()) {
            device.finalize();
        }
        ServicesTestBase::TearDown();
    }

    // Renders audio while the manager is being updated, and returns the samples for measuring.
    std::vector<int16_t> run(int frames) {
        return Bed::render(device, frames, [this] { sound.update(kFrame); });
    }
    // Moves the manager's time on without rendering, for tests that read state and not samples.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            sound.update(kFrame);
        }
    }
    void chooseAndPlay(int index) {
        sound.setBgmIndex(index);
        sound.playBgm();
    }

    Bed bed;
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
    CTilvSound& sound = CTilvSound::GetInstance();
    CTilvSaveData& saveData = CTilvSaveData::GetInstance();
};

TEST_F(CTilvSoundTest, InitChoosesNoMusicAndAppliesTheSavedEffectVolume) {
    saveData.setSeVolumeLevel(2);
    // Gives init() a current track to forget; the saved index must survive it.
    chooseAndPlay(3);
    sound.init();
    EXPECT_EQ(sound.getCurrentBgm(), -1);
    EXPECT_EQ(sound.getCurrentPitch(), 0.0f);
    EXPECT_FLOAT_EQ(device.getEffectVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.getVolumeSe(), 0.5f);
    EXPECT_EQ(sound.getBgmNum(), 12);
    EXPECT_EQ(sound.loadBgmIndex(), 3);  // saved, though not current
}

TEST_F(CTilvSoundTest, GameEventsPlayTheirCues) {
    struct Case {
        const char* event;
        std::function<void()> play;
        int cue;
    };
    // The cues fit a base plus a number capped at 9: 22 for menu items, 35 for the keypad and 12
    // for laser steps. Menu item 12 thus gives 22 + 9 = 31, and laser step 15 gives 12 + 9 = 21.
    const std::vector<Case> cases = {
        {"menu item 12", [this] { sound.playSeNumberPush(12, false); }, 31},
        {"menu item 0", [this] { sound.playSeNumberPush(0, false); }, 22},
        {"keypad 4", [this] { sound.playSeNumberPush(4, true); }, 39},
        {"keypad 9", [this] { sound.playSeNumberPush(9, true); }, 44},
        {"keypad 10", [this] { sound.playSeNumberPush(10, true); }, 44},
        {"laser step 15", [this] { sound.playSeLaserStart(15); }, 21},
        {"laser step 0", [this] { sound.playSeLaserStart(0); }, 12},
        {"laser step 9", [this] { sound.playSeLaserStart(9); }, 21},
        {"cancel", [this] { sound.playSeCancel(); }, 32},
        {"ok", [this] { sound.playSeOk(); }, 33},
        {"mistake", [this] { sound.playSeMistake(); }, 34},
        {"glass shatter", [this] { sound.playSeGlassShatter(); }, 45},
    };
    for (const Case& c : cases) {
        // Clears the effect of the case before, so that a count of 1 below belongs to this event
        // alone.
        device.stopEffects();
        c.play();
        EXPECT_EQ(device.getLastEffectCue(), c.cue) << c.event;
        EXPECT_EQ(device.getActiveEffectCount(), 1) << c.event;
    }
    device.stopEffects();
    // These two events have no sound of their own, so the count stays at zero.
    sound.playSeLaserHit();
    sound.playSeLaserParticle();
    EXPECT_EQ(device.getActiveEffectCount(), 0);
    run(1);  // the mixer fades the stopped effects out within a frame
    EXPECT_LT(Bed::rms(run(3)), Bed::kSilence);
}

TEST_F(CTilvSoundTest, EffectsSwitchedOffStartNothingAtAnyLevel) {
    saveData.setSeVolumeEnable(false);
    for (unsigned int level = 0; level <= 4; ++level) {
        // Raising the level must not get round the switch: the two settings are separate, and the
        // switch wins.
        saveData.setSeVolumeLevel(level);
        sound.playSeOk();
        sound.playSeCancel();
        sound.playSeMistake();
        sound.playSeLaserStart(3);
        sound.playSeNumberPush(3, true);
        sound.playSeNumberPush(3, false);
        sound.playSeGlassShatter();
        EXPECT_EQ(device.getActiveEffectCount(), 0) << level;
    }
    // Stronger than the count of active effects: -1 shows that no effect was started at all, not
    // just that none is still sounding.
    EXPECT_EQ(device.getLastEffectCue(), -1);
    EXPECT_LT(Bed::rms(run(3)), Bed::kSilence);
}

TEST_F(CTilvSoundTest, MusicLevelsSetTheVolumeAndLevelZeroLeavesTheMusicOff) {
    double full = 0.0;
    // Runs downwards so that the loudness at level 4 is known before the lower levels are compared
    // with it.
    for (int level = 4; level >= 0; --level) {
        saveData.setBgmVolumeLevel(static_cast<unsigned int>(level));
        chooseAndPlay(5);
        run(1);  // the stopped track's fade-out
        const double heard = Bed::rms(run(6));
        if (level == 4) {
            full = heard;
            ASSERT_GT(full, 1000.0);
        }
        if (level == 0) {
            EXPECT_EQ(device.getPlayingMusicCue(), -1);
            EXPECT_LT(heard, Bed::kSilence);
        } else {
            EXPECT_EQ(device.getPlayingMusicCue(), 5);
            EXPECT_FLOAT_EQ(device.getMusicVolume(), level * 0.25f);
            // RMS loudness grows in proportion to the volume, so level 3 should measure three
            // quarters of full. The tolerance is 5 % of full at each level.
            EXPECT_NEAR(heard, full * level / 4.0, full * 0.05) << level;
        }
    }

    // Back up from 0: the track starts again from its beginning.
    saveData.setBgmVolumeLevel(4);
    chooseAndPlay(5);
    run(30);
    saveData.setBgmVolumeLevel(0);
    // Level 0 takes effect through playBgm, which stops the running track instead of playing it
    // silently.
    sound.playBgm();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    saveData.setBgmVolumeLevel(2);
    sound.playBgm();
    run(6);
    EXPECT_EQ(device.getPlayingMusicCue(), 5);
    // Six frames are 0.1 s. Had the track gone on from where it was, the 30 frames played earlier
    // would put it past 0.5 s.
    EXPECT_NEAR(device.getMusicTime(), 0.1, 0.02);

    sound.stopBgm();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
}

TEST_F(CTilvSoundTest, BeforeAMusicIsChosenNothingReachesTheMusicPlayer) {
    sound.playBgm();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    sound.pauseBackgroundMusic();
    // With no music chosen the pause request stops early and leaves the output running.
    EXPECT_FALSE(device.isOutputSuspended());
    sound.resumeBackgroundMusic();
    sound.setPitchBgm(120.0f);
    // A pitch set directly is dropped while no music is chosen, unlike the ramp started next.
    EXPECT_EQ(sound.getCurrentPitch(), 0.0f);
    sound.setActionPitchUpBgm();
    step(60);
    EXPECT_GT(sound.getCurrentPitch(), 0.0f);  // the ramp runs; nothing is sent
    EXPECT_EQ(device.getMusicPitch(), 0.0f);
    // The saved index alone is not a choice made in this run.
    saveData.setBgmIndex(4);
    // playBgm goes by the current index, which is still -1, and does not fall back on the saved
    // one.
    sound.playBgm();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
}

TEST_F(CTilvSoundTest, PitchRampTakesTenSecondsUpAndOneSecondDown) {
    chooseAndPlay(0);
    EXPECT_NEAR(Bed::frequency(run(30)), Bed::kLoopToneHz, Bed::kLoopToneHz * 0.01);
    sound.setActionPitchUpBgm();
    // The rise covers 200 cents in 600 frames, a third of a cent each. After 599 it stands near
    // 199.67 and must still count as rising.
    step(599);
    EXPECT_TRUE(sound.isPitchRising());
    EXPECT_NEAR(sound.getCurrentPitch(), 200.0f * 599 / 600, 0.05f);
    EXPECT_FLOAT_EQ(device.getMusicPitch(), sound.getCurrentPitch());
    // One step would reach the end exactly; the second absorbs rounding in the summed frame times.
    // The ramp has to stop on 200 and not overshoot.
    step(2);
    EXPECT_FALSE(sound.isPitchRising());
    EXPECT_EQ(sound.getCurrentPitch(), 200.0f);
    EXPECT_EQ(device.getMusicPitch(), 200.0f);
    // The track already playing is heard two hundred cents higher.
    const double raised = Bed::kLoopToneHz * std::pow(2.0, 200.0 / 1200.0);
    // An octave is 1200 cents, so 200 cents multiply the frequency by 2^(1/6), about 1.122.
    EXPECT_NEAR(Bed::frequency(run(30)), raised, raised * 0.01);

    sound.setActionPitchDownBgm();
    step(59);
    EXPECT_TRUE(sound.isPitchFalling());
    // The fall drops 200 / 60, about 3.33 cents, in a frame, so 59 frames leave one such step to
    // go.
    EXPECT_NEAR(sound.getCurrentPitch(), 200.0f / 60, 0.05f);
    step(2);
    EXPECT_FALSE(sound.isPitchFalling());
    EXPECT_EQ(sound.getCurrentPitch(), 0.0f);
    EXPECT_EQ(device.getMusicPitch(), 0.0f);

    // A game that ends during the rise falls from where the rise had got to.
    sound.setActionPitchUpBgm();
    // Half of the ten seconds brings the pitch to 100 cents. The fall keeps its usual rate and
    // does not stretch to a full second, so one frame later it is near 96.67 and after about 30
    // frames it is zero.
    step(300);
    sound.setActionPitchDownBgm();
    EXPECT_FALSE(sound.isPitchRising());
    step(1);
    EXPECT_NEAR(sound.getCurrentPitch(), 100.0f - 200.0f / 60, 0.05f);
    step(30);
    EXPECT_EQ(sound.getCurrentPitch(), 0.0f);

    // A new track keeps the pitch: playBgm does not reset it.
    sound.setPitchBgm(150.0f);
    chooseAndPlay(1);
    EXPECT_EQ(device.getMusicPitch(), 150.0f);
    EXPECT_EQ(sound.getCurrentPitch(), 150.0f);
}

TEST_F(CTilvSoundTest, WithPitchUpSwitchedOffTheRampsChangeNothing) {
    chooseAndPlay(0);
    sound.setActionPitchUpBgm();
    step(120);
    const float leftOver = sound.getCurrentPitch();
    ASSERT_GT(leftOver, 0.0f);
    saveData.setBgmPitchUp(false);
    // With the switch off, starting a ramp is ignored, so this neither begins a fall nor cancels
    // the rise.
    sound.setActionPitchDownBgm();
    EXPECT_TRUE(sound.isPitchRising());  // the rise already under way carries on
    sound.setActionPitchUpBgm();
    saveData.setBgmPitchUp(true);
    sound.setActionPitchDownBgm();
    // Switched on again, the fall works. 120 frames of rise are only 40 cents, so 61 steps are
    // more than enough to reach zero.
    step(61);
    saveData.setBgmPitchUp(false);
    // The switch governs the ramps only; a pitch set directly still reaches the device, and the
    // ramp calls after it must leave the 80 alone.
    sound.setPitchBgm(80.0f);
    sound.setActionPitchUpBgm();
    sound.setActionPitchDownBgm();
    step(120);
    EXPECT_FALSE(sound.isPitchRising());
    EXPECT_FALSE(sound.isPitchFalling());
    EXPECT_EQ(sound.getCurrentPitch(), 80.0f);
    EXPECT_EQ(device.getMusicPitch(), 80.0f);
}

TEST_F(CTilvSoundTest, PauseAndBackgroundSilenceTheChosenMusic) {
    chooseAndPlay(2);
    sound.playSeOk();
    EXPECT_GT(Bed::rms(run(2)), 1000.0);

    sound.pauseBgm();
    EXPECT_TRUE(device.isPaused());
    // The first frame after a pause still holds the fade-out, so it is rendered and thrown away
    // before silence is measured.
    run(1);
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    sound.resumeBgm();
    EXPECT_GT(Bed::rms(run(2)), 1000.0);
    EXPECT_EQ(device.getActiveEffectCount(), 1);  // the effect was paused, not stopped

    // Going to the background suspends the whole output, whereas pauseBgm pauses the device. In
    // both cases the chosen track stays loaded and is heard again afterwards.
    sound.pauseBackgroundMusic();
    EXPECT_TRUE(device.isOutputSuspended());
    run(1);
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(device.isOutputSuspended());
    EXPECT_GT(Bed::rms(run(2)), 1000.0);
    EXPECT_EQ(device.getPlayingMusicCue(), 2);
}

TEST_F(CTilvSoundTest, NoOutputMakesEveryOperationSafe) {
    // The loopback device from SetUp must be closed fully first, or the silent start would only
    // add to the count.
    while (device.isInitialized()) {
        device.finalize();
    }
    device.initializeSilent();
    sound.init();
    chooseAndPlay(1);
    sound.update(kFrame);
    sound.setActionPitchUpBgm();
    step(10);
    sound.pauseBgm();
    sound.resumeBgm();
    sound.pauseBackgroundMusic();
    sound.resumeBackgroundMusic();
    sound.playSeOk();
    sound.playSeNumberPush(3, true);
    sound.playSeLaserStart(2);
    sound.stopBgm();
    // The manager keeps its own state without an output: the choice is remembered and the ramp
    // moves on, while the device reports no music and no effects.
    EXPECT_EQ(sound.getCurrentBgm(), 1);
    EXPECT_GT(sound.getCurrentPitch(), 0.0f);
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    EXPECT_EQ(device.getActiveEffectCount(), 0);
}

}  // namespace
