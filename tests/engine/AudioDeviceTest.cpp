/*
 * Checks the audio device by what it would be heard to play: a loopback output renders into
 * samples, whose level and frequency the tests measure. The fixture writes tones and a cue sheet
 * into a test folder and initialises the device; a test then loads a sheet, asks for effects or
 * music by cue number, and calls run() to let a number of 60 fps frames pass with update() called
 * along the way. The device is one shared instance with counted initialisation, so TearDown()
 * finalises it until the count is used up and no state reaches the next test.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/EffectPool.h"
#include "tests/engine/audio/AudioTestBed.h"

namespace {

using Bed = AudioTestBed;

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed.copyTones("sound");
        // Written but not loaded: the device refuses a second sheet, so each test has to be free
        // to load its own first.
        bed.writeFile("sound/cues.json", Bed::gameCueSheet());
        device.initializeLoopback(Bed::kSampleRate);
        // Stops a test at once when there is no output; otherwise the checks for silence would
        // pass without proving anything.
        ASSERT_TRUE(device.hasOutput());
    }
    void TearDown() override {
        // A loop, because a test may leave the count at zero, at one, or higher when an assertion
        // ends it early.
        while (device.isInitialized()) {
            device.finalize();
        }
    }

    std::string path(const std::string& name) const { return bed.root() + "/" + name; }
    std::vector<int16_t> run(int steps) {
        return Bed::render(device, steps, [this] { device.update(); });
    }
    // Seconds to game frames at 60 fps.
    static int steps(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

    Bed bed;
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
};

TEST_F(AudioDeviceTest, InitialiseAndFinaliseAreCounted) {
    // SetUp() already initialised once, so this makes the count two.
    device.initializeLoopback(Bed::kSampleRate);
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.finalize();  // back to one: the output and the cue sheet stay
    EXPECT_TRUE(device.isInitialized());
    EXPECT_TRUE(device.hasOutput());
    EXPECT_TRUE(device.hasCue(33));
    device.finalize();
    EXPECT_FALSE(device.isInitialized());
    EXPECT_FALSE(device.hasOutput());
    EXPECT_FALSE(device.hasCueSheet());
    device.finalize();  // one too many changes nothing
    // Had the extra finalize() pushed the count below zero, this call would only bring it back to
    // zero and there would be no output.
    device.initializeLoopback(Bed::kSampleRate);
    EXPECT_TRUE(device.hasOutput());
    // Loads because the last counted finalize() dropped the earlier sheet; with that one still
    // held it would be refused.
    EXPECT_TRUE(device.loadCueSheet(path("sound/cues.json")));
}

TEST_F(AudioDeviceTest, SecondCueSheetIsRefusedAndTheFirstStays) {
    // File names are resolved from the sheet's own folder, hence the "../sound/". Both tones
    // exist, so the second sheet can only be refused because of the first.
    bed.writeFile("a/cues.json", R"({"33": {"file": "../sound/tone660_short.ogg"}})");
    bed.writeFile("b/cues.json", R"({"34": {"file": "../sound/tone990_short.ogg"}})");
    EXPECT_TRUE(device.loadCueSheet(path("a/cues.json")));
    EXPECT_FALSE(device.loadCueSheet(path("b/cues.json")));
    EXPECT_TRUE(device.hasCue(33));
    EXPECT_FALSE(device.hasCue(34));
}

TEST_F(AudioDeviceTest, BadCueSheetsAndFilesAreLoggedAndSilent) {
    // Empty text, text that is not JSON, an array where an object is needed, and an object cut
    // off. Each failure must leave no sheet behind, or the next load would be refused for the
    // wrong reason.
    for (const char* text : {"", "not json", "[1, 2]", "{\"0\": "}) {
        bed.writeFile("bad/cues.json", text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(device.loadCueSheet(path("bad/cues.json"))) << text;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("bad/cues.json"), std::string::npos) << text;
        EXPECT_FALSE(device.hasCueSheet());
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(device.loadCueSheet("no-such-cues.json"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-cues.json"), std::string::npos);

    // Starts with the "OggS" mark of a real Ogg page, so a look at the first four bytes is not
    // enough to reject it.
    bed.writeFile("sound/corrupt.ogg", "OggS but not really a vorbis stream");
    // Seven faulty entries beside two good ones: a key that is no number, an entry that is no
    // object, a file name that is no string, a missing file, a corrupt file, a negative gain and a
    // loop flag that is no boolean. A bad entry costs only its own cue; the sheet still loads.
    bed.writeFile("sound/mixed.json", R"({
        "x": {"file": "tone660_short.ogg"},
        "1": "tone660_short.ogg",
        "2": {"file": 5},
        "3": {"file": "missing.ogg"},
        "4": {"file": "corrupt.ogg"},
        "5": {"file": "tone660_short.ogg", "gain": -1},
        "6": {"file": "tone660_short.ogg", "loop": "yes"},
        "7": {"file": "tone660_short.ogg"},
        "8": {"file": "tone440_loop.ogg", "loop": true}
    })");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(device.loadCueSheet(path("sound/mixed.json")));
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* named :
         {"\"x\"", "cue 1 ", "cue 2 ", "missing.ogg", "corrupt.ogg", "cue 5 ", "cue 6 "}) {
        EXPECT_NE(log.find(named), std::string::npos) << named << " in\n" << log;
    }
    // Cue 0 is tried although no entry has that number: it would exist if the key "x" had been
    // read as zero.
    for (int cue = 0; cue <= 6; ++cue) {
        EXPECT_FALSE(device.hasCue(cue)) << cue;
        device.playEffect(cue);
        device.playMusic(cue);
    }
    EXPECT_EQ(device.getActiveEffectCount(), 0);
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    EXPECT_LT(Bed::rms(run(3)), Bed::kSilence);
    EXPECT_TRUE(device.hasCue(7));
    EXPECT_TRUE(device.hasCue(8));
}

// A file cut short plays part of itself and loops it; one with a damaged page plays noise. Both
// are found at load, said with the file's name, and their cues are silent.
TEST_F(AudioDeviceTest, MusicCutShortOrDamagedIsLoggedAndSilent) {
    std::ifstream in(path("sound/tone440_loop.ogg"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the file is long enough for the cuts and offsets below to land in audio.
    ASSERT_GT(whole.size(), 1000u);
    std::string flipped = whole;
    // In the audio of the last page: the headers stay readable.
    for (std::size_t i = whole.size() - 20; i < whole.size() - 4; ++i) {
        // XOR with a nonzero value changes each of the 16 bytes, whatever they were. Ogg pages
        // carry a checksum, so the damage can be detected.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    }
    // Keeps the start of the file, headers included, so it still opens as a Vorbis stream: 9000
    // bytes would become 6000.
    bed.writeFile("sound/cut.ogg", whole.substr(0, whole.size() * 2 / 3));
    bed.writeFile("sound/flipped.ogg", flipped);
    bed.writeFile("sound/damaged.json", R"({
        "1": {"file": "cut.ogg", "loop": true},
        "2": {"file": "flipped.ogg", "loop": true},
        "3": {"file": "tone440_loop.ogg", "loop": true}
    })");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(device.loadCueSheet(path("sound/damaged.json")));
    const std::string log = testing::internal::GetCapturedStderr();
    // One line for each damaged file and none for the whole one.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("cut.ogg is damaged (cut short"), std::string::npos) << log;
    EXPECT_NE(log.find("flipped.ogg is damaged ("), std::string::npos) << log;
    for (int cue : {1, 2}) {
        device.playMusic(cue);
        EXPECT_EQ(device.getPlayingMusicCue(), -1) << cue;
    }
    device.playMusic(3);
    EXPECT_EQ(device.getPlayingMusicCue(), 3) << "a whole file still plays";
}

// A web page fetches its music after the first screen, so a track may arrive after the cue sheet
// loaded: it plays once it is there, and until then each missing track is said once, when played.
TEST_F(AudioDeviceTest, MusicThatArrivesAfterTheCueSheetPlaysOnceItIsThere) {
    bed.writeFile("late/cues.json", R"({"0": {"file": "track.ogg", "loop": true}})");
    testing::internal::CaptureStderr();
    // A missing looping file does not fail the sheet and is not logged here, unlike the missing
    // file without a loop flag in the mixed sheet above, which is reported at load.
    ASSERT_TRUE(device.loadCueSheet(path("late/cues.json")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "not said before it is played";

    testing::internal::CaptureStderr();
    device.playMusic(0);
    // A second request for the same missing track, followed by two seconds of updates, must not
    // add a second line to the log.
    device.playMusic(0);
    run(steps(2.0));  // looked for again meanwhile
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    const auto first = log.find("track.ogg");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("track.ogg", first + 1), std::string::npos) << "said once:\n" << log;

    // It arrives while the game is paused: the track starts, silent until the pause ends.
    device.pauseAll(true);
    bed.copyTones("late");
    std::filesystem::rename(path("late/tone440_loop.ogg"), path("late/track.ogg"));
    // 36 updates: the waiting request has to find the file within them, even though the device is
    // paused.
    run(steps(0.6));
    ASSERT_EQ(device.getPlayingMusicCue(), 0) << "started with no new request";
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    device.pauseAll(false);
    EXPECT_NEAR(Bed::frequency(run(steps(0.5))), Bed::kLoopToneHz, Bed::kLoopToneHz * 0.01);
}

TEST_F(AudioDeviceTest, MusicStoppedOrReplacedBeforeItsFileArrivesStaysSoWhenItDoes) {
    bed.writeFile("late/cues.json", R"({"0": {"file": "track.ogg", "loop": true},
                                       "1": {"file": "other.ogg", "loop": true}})");
    ASSERT_TRUE(device.loadCueSheet(path("late/cues.json")));
    bed.copyTones("late");
    std::filesystem::rename(path("late/tone440_loop.ogg"), path("late/other.ogg"));
    testing::internal::CaptureStderr();
    // The two ways a waiting request ends: stopMusic() drops the first one, and playing another
    // cue replaces the second.
    device.playMusic(0);
    device.stopMusic();
    device.playMusic(0);
    device.playMusic(1);  // the next screen's track, which is there
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(device.getPlayingMusicCue(), 1);
    // The awaited file appears only now. The second of updates that follows is longer than the 0.6
    // s in which the test above sees a late track start, so a request still waiting would show.
    std::filesystem::copy(path("late/other.ogg"), path("late/track.ogg"));
    run(steps(1.0));
    EXPECT_EQ(device.getPlayingMusicCue(), 1);

    // With nothing playing and the file of cue 0 in place, a forgotten request would have its
    // chance to start here.
    device.stopMusic();
    run(steps(1.0));
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
}

TEST_F(AudioDeviceTest, PitchChangesThePlayingTrackAtOnce) {
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.playMusic(0);
    ASSERT_EQ(device.getPlayingMusicCue(), 0);
    EXPECT_NEAR(Bed::frequency(run(steps(0.5))), Bed::kLoopToneHz, Bed::kLoopToneHz * 0.01);

    device.setMusicPitch(200.0f);
    // Pitch is in cents, 1200 to the octave: 200 cents multiply the frequency by 2^(1/6), about
    // 1.122, so 440 Hz would become about 494 Hz.
    const double raised = Bed::kLoopToneHz * std::pow(2.0, 200.0 / 1200.0);
    EXPECT_NEAR(Bed::frequency(run(steps(0.5))), raised, raised * 0.01);
    // The same track carried on: it was not restarted.
    EXPECT_EQ(device.getPlayingMusicCue(), 0);
    // Half a second at normal speed and half a second at 1.122 times that make about 1.06 s of the
    // track; one restarted at the pitch change would be at about 0.56 s.
    EXPECT_GT(device.getMusicTime(), 1.0);

    // The pitch belongs to the player: the next track starts at it too.
    device.playMusic(1);
    EXPECT_NEAR(Bed::frequency(run(steps(0.5))), raised, raised * 0.01);
    // Far out of range: the value is held at the limit, not refused.
    device.setMusicPitch(1.0e6f);
    EXPECT_FLOAT_EQ(device.getMusicPitch(), eng::AudioDevice::kMaxPitchCents);
}

TEST_F(AudioDeviceTest, LoopingMusicHasNoGapAtItsSeam) {
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.playMusic(0);
    const std::vector<int16_t> left = run(steps(3.5));  // three seams of the one-second tone
    EXPECT_EQ(device.getPlayingMusicCue(), 0);
    // The time goes on counting across the seams; one that wrapped with the one-second loop would
    // read about 0.5.
    EXPECT_NEAR(device.getMusicTime(), 3.5, 0.05);
    const double whole = Bed::rms(left);
    ASSERT_GT(whole, 1000.0);
    // Every 10 ms window sounds: a gap or a restart at a seam would show as a dip.
    constexpr std::size_t kWindow = Bed::kSampleRate / 100;
    // Only full windows are measured, and a shorter rest at the end is left out. A 10 ms window
    // holds no whole number of tone periods, so its level differs a little from the overall one;
    // the factor 0.8 leaves room for that.
    for (std::size_t begin = 0; begin + kWindow <= left.size(); begin += kWindow) {
        ASSERT_GT(Bed::rms(left, begin, begin + kWindow), whole * 0.8) << "at " << begin;
    }
}

TEST_F(AudioDeviceTest, EffectsOverlapAndTheOldestGivesWayWhenAllSourcesAreBusy) {
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.playEffect(12);
    // Six frames are 0.1 s, well inside the half second an effect lasts.
    const double one = Bed::rms(run(6));
    device.stopEffects();
    device.playEffect(12);
    device.playEffect(13);
    EXPECT_EQ(device.getActiveEffectCount(), 2);
    const double two = Bed::rms(run(6));
    EXPECT_GT(one, 1000.0);
    // Two unrelated tones of equal level add up to about 1.41 times the level of one; 1.25 leaves
    // a margin and still shows that both sound.
    EXPECT_GT(two, one * 1.25);

    device.stopEffects();
    // Nothing is rendered between the starts, so no effect can end by itself: the last three must
    // take sources from effects still playing. The last cue follows each request, which shows that
    // the newest one is not dropped.
    for (int i = 0; i < eng::EffectPool::kSourceCount + 3; ++i) {
        device.playEffect(12 + i);
        EXPECT_EQ(device.getLastEffectCue(), 12 + i);
    }
    EXPECT_EQ(device.getActiveEffectCount(), eng::EffectPool::kSourceCount);
    run(steps(0.6));  // every effect is half a second long
    EXPECT_EQ(device.getActiveEffectCount(), 0);
}

TEST_F(AudioDeviceTest, VolumesApplyToSoundsStartedAfterwards) {
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.playEffect(12);
    const double full = Bed::rms(run(6));
    device.setEffectVolume(0.25f);
    // Twelve frames, 0.2 s, have passed since the start, so the effect has not ended and its level
    // can still be compared.
    EXPECT_NEAR(Bed::rms(run(6)), full, full * 0.1);  // the sounding effect keeps its level
    device.stopEffects();
    device.playEffect(12);
    EXPECT_NEAR(Bed::rms(run(6)), full * 0.25, full * 0.05);
    device.stopEffects();

    device.playMusic(0);
    const double music = Bed::rms(run(6));
    device.setMusicVolume(0.5f);
    EXPECT_NEAR(Bed::rms(run(6)), music, music * 0.1);
    // Asking again for the track already playing is not ignored: it takes up the new volume.
    device.playMusic(0);
    EXPECT_NEAR(Bed::rms(run(6)), music * 0.5, music * 0.05);
}

// The game's pause and the suspended output are separate states, and sound needs both to be off.
// The first half lifts the suspension while the pause still holds; the second suspends with no
// pause in force.
TEST_F(AudioDeviceTest, PauseAndSuspendSilenceBothPlayersUntilBothAreLifted) {
    ASSERT_TRUE(device.loadCueSheet(path("sound/cues.json")));
    device.playMusic(0);
    device.playEffect(12);
    EXPECT_GT(Bed::rms(run(2)), 1000.0);

    device.pauseAll(true);
    run(1);  // the mixer fades a paused sound out within a frame rather than click
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    // Taken once the fade is over; the position must not move by the time it is compared below,
    // after ten more frames and a suspend and resume.
    const double pausedAt = device.getMusicTime();
    device.suspendOutput();
    EXPECT_TRUE(device.isOutputSuspended());
    device.resumeOutput();  // still paused by the game
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    EXPECT_NEAR(device.getMusicTime(), pausedAt, 1e-9);
    device.pauseAll(false);
    EXPECT_GT(Bed::rms(run(2)), 1000.0);
    EXPECT_EQ(device.getActiveEffectCount(), 1);  // the effect resumed too

    device.suspendOutput();
    run(1);
    EXPECT_LT(Bed::rms(run(10)), Bed::kSilence);
    device.resumeOutput();
    EXPECT_FALSE(device.isOutputSuspended());
    EXPECT_GT(Bed::rms(run(2)), 1000.0);
    EXPECT_EQ(device.getPlayingMusicCue(), 0);
}

// Every operation, on a device with no output and on one never initialised.
void callEverything(eng::AudioDevice& device, const std::string& cueSheet) {
    // The answer is left unchecked because this helper runs in different device states; the caller
    // checks what became of the sheet.
    device.loadCueSheet(cueSheet);
    device.update();
    device.playEffect(12);
    device.playMusic(0);
    device.setEffectVolume(0.5f);
    device.setMusicVolume(0.5f);
    device.setMusicPitch(100.0f);
    device.pauseAll(true);
    device.pauseAll(false);
    device.suspendOutput();
    device.resumeOutput();
    device.stopEffects();
    device.stopMusic();
    device.update();
    int16_t samples[8] = {};
    EXPECT_FALSE(device.renderSamples(samples, 4));
    // False even when the sheet was read: without an output no cue counts as available, though
    // hasCueSheet() can be true.
    EXPECT_FALSE(device.hasCue(12));
    EXPECT_EQ(device.getPlayingMusicCue(), -1);
    EXPECT_EQ(device.getActiveEffectCount(), 0);
    EXPECT_EQ(device.getMusicTime(), 0.0);
}

TEST_F(AudioDeviceTest, WithoutOutputEveryCallIsSafe) {
    // Undoes the initialise of SetUp(), so the first round runs on an uninitialised device.
    device.finalize();
    callEverything(device, path("sound/cues.json"));

    device.initializeSilent();
    EXPECT_TRUE(device.isInitialized());
    EXPECT_FALSE(device.hasOutput());
    callEverything(device, path("sound/cues.json"));
    EXPECT_TRUE(device.hasCueSheet());  // read, so a second one is still refused
    EXPECT_FALSE(device.loadCueSheet(path("sound/cues.json")));
    // Brings the count back to zero, so that initialize() below starts from an uninitialised
    // device and not from the silent one.
    device.finalize();

    // The machine's own output: present or not, the device works or stays silent with one line.
    testing::internal::CaptureStderr();
    device.initialize();
    const std::string log = testing::internal::GetCapturedStderr();
    // Whether the machine has an output is not known beforehand, so only the silent outcome is
    // checked further; TearDown() finalises the device in either case.
    if (!device.hasOutput()) {
        EXPECT_NE(log.find("audio: no sound output on this machine; running silent"),
                  std::string::npos);
        callEverything(device, path("sound/cues.json"));
    }
}

}  // namespace
