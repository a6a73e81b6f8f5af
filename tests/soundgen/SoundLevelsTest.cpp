#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/audio/CueNumbers.h"
#include "tests/soundgen/SoundTestSupport.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/CueSheet.h"

namespace {

// Effects are heard at their loudest stretch: a long quiet tail (the shatter's tinkle)
// would pull a whole-file RMS down without making the sound any softer to the ear.
constexpr size_t kLevelWindow = sg::kSampleRate / 10;
// The common band of what the player hears from one effect (file level times cue gain).
// The music plays at about -17 dBFS RMS with stretches up to -11: effects from -19 to -12
// sit on top of it without shouting over it.
constexpr float kEffectLowDb = -19.0f;
constexpr float kEffectHighDb = -12.0f;
// Ten tones of one family sound as one instrument only when they are this even.
constexpr float kFamilySpreadDb = 2.0f;
constexpr float kTrackSpreadDb = 1.5f;
// A fifth of a percent of full scale is well below hearing; a step of a hundredth on a cold
// start is a faint tick at most.
constexpr double kMaxDcOffset = 0.005;
constexpr float kMaxFirstSample = 0.01f;
// Two milliseconds around each sample; a step below -60 dBFS is inaudible whatever it does.
constexpr size_t kJumpHalfWindow = sg::kSampleRate / 500;
constexpr float kJumpFloor = 0.001f;
constexpr double kMaxJump = 6.0;

bool isMusic(const sg::Cue& c) {
    return c.family == CueNumbers::kBgmFirst;
}

// What the tests below need of one decoded file. The music's samples are dropped once
// measured: twelve decoded tracks would take hundreds of megabytes.
struct Measured {
    sg::Cue cue;
    int channels = 0;
    float playedDb = 0.0f;  // loudest stretch of the first channel, with the cue's gain
    float wholeDb = 0.0f;   // RMS of the whole file over its channels, with the cue's gain
    std::vector<double> means;
    std::vector<float> firsts;
    std::vector<float> samples;  // the first channel, effects only
};

Measured measure(const sg::Cue& cue) {
    const sg::OggDecoder::Audio audio = soundtest::decodeSound(cue.file);
    Measured m{cue, audio.channels, 0.0f, 0.0f, {}, {}, {}};
    if (audio.samples.empty() || audio.frames() == 0) {
        return m;
    }
    float rms = 0.0f;
    for (const std::vector<float>& channel : audio.samples) {
        m.means.push_back(sg::Analysis::mean(channel));
        m.firsts.push_back(channel.front());
        rms += sg::Analysis::rms(channel, 0, channel.size());
    }
    m.wholeDb = sg::Analysis::toDb(rms / static_cast<float>(audio.samples.size()) * cue.gain);
    m.playedDb =
        sg::Analysis::toDb(sg::Analysis::loudestRms(audio.samples[0], kLevelWindow) * cue.gain);
    if (!isMusic(cue)) {
        m.samples = audio.samples[0];
    }
    return m;
}

// Measured once per test process, and only what a test asks for: decoding the music
// takes most of the time.
const Measured& cue(int number) {
    static std::map<int, Measured> cache;
    auto it = cache.find(number);
    if (it == cache.end()) {
        it = cache.emplace(number, measure(sg::CueSheet::cues().at(static_cast<size_t>(number))))
                 .first;
    }
    return it->second;
}

std::vector<const Measured*> measured(bool withMusic) {
    std::vector<const Measured*> all;
    for (const sg::Cue& c : sg::CueSheet::cues()) {
        if (withMusic || !isMusic(c)) {
            all.push_back(&cue(c.number));
        }
    }
    return all;
}

bool isReward(const sg::Cue& c) {
    return c.number == CueNumbers::kOk || c.number == CueNumbers::kGlassShatter ||
           (c.family == CueNumbers::kLaserStartFirst && c.index >= CueNumbers::kStepCount / 2);
}

bool isPlain(const sg::Cue& c) {
    return c.family == CueNumbers::kMenuFirst || c.family == CueNumbers::kKeypadFirst ||
           c.number == CueNumbers::kCancel || c.number == CueNumbers::kMistake;
}

TEST(SoundLevels, EveryEffectSitsInTheCommonBand) {
    for (const Measured* m : measured(false)) {
        ASSERT_EQ(m->channels, 1) << m->cue.file;
        EXPECT_GE(m->playedDb, kEffectLowDb) << m->cue.file;
        EXPECT_LE(m->playedDb, kEffectHighDb) << m->cue.file;
    }
}

// The sounds that tell the player "well done" stand out of the everyday ones.
TEST(SoundLevels, RewardsAreNotQuieterThanPlainSounds) {
    double plainSum = 0.0;
    int plainCount = 0;
    float plainLoudest = kEffectLowDb;
    for (const Measured* m : measured(false)) {
        if (isPlain(m->cue)) {
            plainSum += m->playedDb;
            ++plainCount;
            plainLoudest = std::max(plainLoudest, m->playedDb);
        }
    }
    ASSERT_GT(plainCount, 0);
    const double plainMean = plainSum / plainCount;
    for (const Measured* m : measured(false)) {
        if (isReward(m->cue)) {
            EXPECT_GE(m->playedDb, plainMean) << m->cue.file;
        }
    }
    EXPECT_GE(cue(CueNumbers::kOk).playedDb, plainLoudest);
    EXPECT_GE(cue(CueNumbers::kGlassShatter).playedDb, plainLoudest);
}

// A bigger combo sounds bigger: never quieter than the step below, clearly louder at the top,
// and with body under the brightness rather than only a hiss.
TEST(SoundLevels, LaserStartsGrowWithTheCombo) {
    constexpr float kTolerance = 0.5f;
    constexpr float kTopOverBottomDb = 2.0f;
    constexpr double kLowShare = 0.3;  // below 2 kHz
    for (int step = 1; step < CueNumbers::kStepCount; ++step) {
        const Measured& m = cue(CueNumbers::kLaserStartFirst + step);
        EXPECT_GE(m.playedDb, cue(CueNumbers::kLaserStartFirst + step - 1).playedDb - kTolerance)
            << m.cue.file;
    }
    const Measured& top = cue(CueNumbers::kLaserStartFirst + CueNumbers::kStepMax);
    EXPECT_GE(top.playedDb, cue(CueNumbers::kLaserStartFirst).playedDb + kTopOverBottomDb);
    EXPECT_GE(sg::Analysis::energyBelow(top.samples, 2000.0, sg::kSampleRate), kLowShare);
}

TEST(SoundLevels, TonesOfAFamilyAreEven) {
    for (int first : {CueNumbers::kMenuFirst, CueNumbers::kKeypadFirst}) {
        float low = 0.0f;
        float high = -200.0f;
        for (int i = 0; i < CueNumbers::kStepCount; ++i) {
            low = std::min(low, cue(first + i).playedDb);
            high = std::max(high, cue(first + i).playedDb);
        }
        EXPECT_LE(high - low, kFamilySpreadDb) << cue(first).cue.file;
    }
}

TEST(SoundLevels, TracksAreLevel) {
    float low = 0.0f;
    float high = -200.0f;
    for (int i = 0; i < CueNumbers::kBgmCount; ++i) {
        const Measured& m = cue(CueNumbers::kBgmFirst + i);
        ASSERT_EQ(m.channels, 2) << m.cue.file;
        low = std::min(low, m.wholeDb);
        high = std::max(high, m.wholeDb);
    }
    EXPECT_LE(high - low, kTrackSpreadDb);
}

// Every sound, music included, starts from silence and swings around zero.
TEST(SoundLevels, NoSoundStartsWithAStepOrCarriesAnOffset) {
    for (const Measured* m : measured(true)) {
        ASSERT_GT(m->channels, 0) << m->cue.file;
        for (int c = 0; c < m->channels; ++c) {
            EXPECT_LT(std::fabs(m->means.at(static_cast<size_t>(c))), kMaxDcOffset) << m->cue.file;
            EXPECT_LT(std::fabs(m->firsts.at(static_cast<size_t>(c))), kMaxFirstSample)
                << m->cue.file;
        }
    }
}

TEST(SoundLevels, EffectsHaveNoClicks) {
    for (const Measured* m : measured(false)) {
        EXPECT_LT(sg::Analysis::worstJump(m->samples, kJumpHalfWindow, kJumpFloor), kMaxJump)
            << m->cue.file;
    }
}

// The control for the click measure: one sample knocked out of a real effect stands out.
TEST(SoundLevels, AKnockedSampleCountsAsAClick) {
    std::vector<float> s = cue(CueNumbers::kKeypadFirst).samples;
    ASSERT_GT(s.size(), kLevelWindow);
    EXPECT_LT(sg::Analysis::worstJump(s, kJumpHalfWindow, kJumpFloor), kMaxJump);
    s[kLevelWindow] += 0.05f;
    EXPECT_GT(sg::Analysis::worstJump(s, kJumpHalfWindow, kJumpFloor), kMaxJump);
}

}  // namespace
