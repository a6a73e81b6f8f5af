/*
 * Decodes the generated effect files and checks that they sound as the note functions in Sfx say
 * and that a player can tell them apart. Pitch is measured over a short window at a chosen moment,
 * and brightness as the spectral centroid of the opening stretch. The laser, menu and keypad files
 * are compared with their expected notes, while ok, cancel and mistake are compared with fixed
 * limits and with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/audio/CueNumbers.h"
#include "tests/soundgen/SoundTestSupport.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/CueSheet.h"
#include "tools/soundgen/synth/Sfx.h"
#include "tools/soundgen/synth/Voice.h"

namespace {

constexpr size_t kWindow = 2048;

// Turns a time into a sample index, rounding down.
size_t at(double seconds) {
    return static_cast<size_t>(seconds * sg::kSampleRate);
}

// The last two arguments bound the search in hertz, so a note to be checked must lie between 80
// and 3000.
double pitchAt(const std::vector<float>& s, double seconds) {
    return sg::Analysis::pitch(s, at(seconds), kWindow, sg::kSampleRate, 80.0, 3000.0);
}

// The ten laser starts climb: each step sounds higher and brighter than the last.
TEST(SoundEffects, LaserStartsRiseInPitchAndBrightnessWithTheComboStep) {
    // Starting from zero lets the first step pass both comparisons with any positive value.
    double lastPitch = 0.0;
    double lastCentroid = 0.0;
    for (int step = 0; step < sg::Sfx::kSteps; ++step) {
        const std::string file = sg::CueSheet::file(CueNumbers::kLaserStartFirst + step);
        const sg::OggDecoder::Audio audio = soundtest::decodeSound(file);
        ASSERT_EQ(audio.channels, 1) << file;
        const std::vector<float>& s = audio.samples[0];
        const double pitch = pitchAt(s, 0.08);
        const double expected = sg::Voice::midiToHz(sg::Sfx::laserNote(step));
        // Three percent is about half a semitone, so a neighbouring note fails: for 440 Hz the
        // range is 426.8 to 453.2, while the semitones beside it are 415.3 and 466.2.
        EXPECT_NEAR(pitch, expected, expected * 0.03) << file;
        const double centroid = sg::Analysis::spectralCentroid(s, 0, at(0.3), sg::kSampleRate);
        EXPECT_GT(pitch, lastPitch) << file;
        // Brightness needs a clear margin where pitch need only rise: after a centroid of 2000 Hz
        // the next must exceed 2100.
        EXPECT_GT(centroid, lastCentroid * 1.05) << file;
        lastPitch = pitch;
        lastCentroid = centroid;
    }
}

// Menu and keypad tones sit on their scales, rising note by note.
TEST(SoundEffects, MenuAndKeypadTonesFollowTheirScales) {
    struct Family {
        int firstCue;
        int (*note)(int);
    };
    // Pairing each first cue with its note function puts both families through the same checks.
    for (const Family& f : {Family{CueNumbers::kMenuFirst, &sg::Sfx::menuNote},
                            Family{CueNumbers::kKeypadFirst, &sg::Sfx::keypadNote}}) {
        for (int i = 0; i < sg::Sfx::kSteps; ++i) {
            const std::string file = sg::CueSheet::file(f.firstCue + i);
            const sg::OggDecoder::Audio audio = soundtest::decodeSound(file);
            ASSERT_EQ(audio.channels, 1) << file;
            const double expected = sg::Voice::midiToHz(f.note(i));
            EXPECT_NEAR(pitchAt(audio.samples[0], 0.02), expected, expected * 0.02) << file;
            // The first tone has nothing below it to compare with. Later ones must rise by one to
            // three semitones, so 60 to 63 passes and 60 to 64 does not.
            if (i > 0) {
                EXPECT_GT(f.note(i), f.note(i - 1)) << file;
                EXPECT_LE(f.note(i) - f.note(i - 1), 3) << file << ": a leap, not a scale step";
            }
        }
    }
}

// OK goes up, cancel goes down, and mistake is a low hollow tone unlike either.
TEST(SoundEffects, OkCancelAndMistakeAreTellApart) {
    const std::vector<float> ok =
        soundtest::decodeSound(sg::CueSheet::file(CueNumbers::kOk)).samples.at(0);
    const std::vector<float> cancel =
        soundtest::decodeSound(sg::CueSheet::file(CueNumbers::kCancel)).samples.at(0);
    const std::vector<float> mistake =
        soundtest::decodeSound(sg::CueSheet::file(CueNumbers::kMistake)).samples.at(0);

    // Each sound is compared with its own start, so the direction counts whatever the register: ok
    // starting at 1100 Hz must pass 1430, and cancel starting at 600 must fall below 500.
    EXPECT_GT(pitchAt(ok, 0.12), pitchAt(ok, 0.01) * 1.3);
    EXPECT_LT(pitchAt(cancel, 0.1), pitchAt(cancel, 0.005) / 1.2);

    // Three different registers: bright bells, a mid tone, a low tone.
    EXPECT_GT(pitchAt(ok, 0.01), 1000.0);
    EXPECT_GT(pitchAt(cancel, 0.005), 500.0);
    EXPECT_LT(pitchAt(cancel, 0.005), 1000.0);
    EXPECT_LT(pitchAt(mistake, 0.05), 200.0);
    const double okBright = sg::Analysis::spectralCentroid(ok, 0, at(0.2), sg::kSampleRate);
    const double mistakeBright =
        sg::Analysis::spectralCentroid(mistake, 0, at(0.2), sg::kSampleRate);
    // Low pitch alone is not enough: with ok's centroid at 3000 Hz, mistake's must stay under
    // 1500.
    EXPECT_LT(mistakeBright * 2.0, okBright);
}

}  // namespace
