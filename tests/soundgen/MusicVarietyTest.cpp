// A player choosing among twelve tracks should hear twelve characters. These checks measure
// the generated files the way a listener tells tracks apart: the key, the pitch classes and
// where a track takes its breath. The thresholds sit between the tracks of one shared plan
// (one form, one energy curve: ten key signatures for twelve tracks, pitch-class correlation
// 0.11, nine lulls in one 15-second span, loop shapes correlating 0.39) and the tracks of
// twelve plans (twelve key signatures, 0.05, five, 0.20).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/audio/CueNumbers.h"
#include "tests/soundgen/SoundTestSupport.h"
#include "tools/soundgen/synth/CueSheet.h"
#include "tools/soundgen/synth/MusicFeatures.h"
#include "tools/soundgen/synth/StereoBuffer.h"

namespace {

using sg::MusicFeatures;

// Twelve keys spread round the circle of fifths put half the pairs three or more fifths
// apart, sharing at most four of their seven notes: a median correlation near zero. A little
// above it leaves room for the weight of each track's tonic and bass.
constexpr double kMaxMedianChromaCorrelation = 0.08;
// Where a track is quietest: no quarter of a minute may hold the lulls of half the tracks.
constexpr double kLullSpanSeconds = 15.0;
constexpr size_t kMaxLullsInOneSpan = CueNumbers::kBgmCount / 2;
// The energy over each tenth of the loop: twelve forms do not rise and fall together.
constexpr size_t kShapePoints = 10;
constexpr double kMaxMedianShapeCorrelation = 0.3;

struct Heard {
    std::string file;
    MusicFeatures::Chroma chroma{};
    MusicFeatures::Key key;
    MusicFeatures::Lull lull;
    std::vector<double> shape;
};

// Decoded once per process: the four checks share the twelve files.
const std::vector<Heard>& tracks() {
    static const std::vector<Heard> all = [] {
        std::vector<Heard> out;
        for (int i = 0; i < CueNumbers::kBgmCount; ++i) {
            Heard h;
            h.file = sg::CueSheet::file(CueNumbers::kBgmFirst + i);
            const sg::OggDecoder::Audio audio = soundtest::decodeSound(h.file);
            if (audio.channels != 2 || audio.frames() == 0) {
                continue;  // the count check below says which is missing
            }
            std::vector<float> mono(audio.frames());
            for (size_t f = 0; f < mono.size(); ++f) {
                mono[f] = 0.5f * (audio.samples[0][f] + audio.samples[1][f]);
            }
            h.chroma = MusicFeatures::chroma(mono, audio.sampleRate);
            h.key = MusicFeatures::key(h.chroma);
            h.lull = MusicFeatures::lull(MusicFeatures::energyCurve(mono, audio.sampleRate, 2.0));
            const double seconds = static_cast<double>(mono.size()) / audio.sampleRate;
            h.shape = MusicFeatures::energyCurve(mono, audio.sampleRate, seconds / kShapePoints);
            h.shape.resize(kShapePoints, h.shape.empty() ? 0.0 : h.shape.back());
            out.push_back(h);
        }
        return out;
    }();
    return all;
}

// The pitch-class set of a key, named by its major tonic: A minor and C major share one.
int signature(const MusicFeatures::Key& key) {
    return key.minor ? (key.tonic + 3) % 12 : key.tonic;
}

TEST(MusicVariety, EveryTrackIsHeardInAKeySignatureOfItsOwn) {
    ASSERT_EQ(tracks().size(), static_cast<size_t>(CueNumbers::kBgmCount));
    std::set<int> signatures;
    std::string heard;
    for (const Heard& h : tracks()) {
        signatures.insert(signature(h.key));
        heard += " " + h.file + ": " + h.key.name();
    }
    EXPECT_EQ(signatures.size(), tracks().size()) << heard;
}

TEST(MusicVariety, TheTracksDwellOnDifferentPitchClasses) {
    ASSERT_EQ(tracks().size(), static_cast<size_t>(CueNumbers::kBgmCount));
    std::vector<double> r;
    for (size_t a = 0; a < tracks().size(); ++a) {
        for (size_t b = a + 1; b < tracks().size(); ++b) {
            r.push_back(MusicFeatures::correlation(tracks()[a].chroma.data(),
                                                   tracks()[b].chroma.data(), 12));
        }
    }
    EXPECT_LT(MusicFeatures::median(r), kMaxMedianChromaCorrelation);
}

TEST(MusicVariety, TheTracksTakeTheirBreathAtDifferentTimes) {
    ASSERT_EQ(tracks().size(), static_cast<size_t>(CueNumbers::kBgmCount));
    std::vector<double> starts;
    std::string lulls;
    for (const Heard& h : tracks()) {
        starts.push_back(h.lull.seconds);
        lulls += " " + h.file + ": " + std::to_string(static_cast<int>(h.lull.seconds)) + " s";
    }
    size_t crowded = 0;
    for (double from : starts) {
        crowded = std::max(
            crowded, static_cast<size_t>(std::count_if(starts.begin(), starts.end(), [&](double s) {
                return s >= from && s < from + kLullSpanSeconds;
            })));
    }
    EXPECT_LE(crowded, kMaxLullsInOneSpan) << lulls;

    std::vector<double> r;
    for (size_t a = 0; a < tracks().size(); ++a) {
        for (size_t b = a + 1; b < tracks().size(); ++b) {
            r.push_back(MusicFeatures::correlation(tracks()[a].shape.data(),
                                                   tracks()[b].shape.data(), kShapePoints));
        }
    }
    EXPECT_LT(MusicFeatures::median(r), kMaxMedianShapeCorrelation);
}

// The control for the measures above: a chord is heard in its key, chords a tritone apart do
// not correlate, and a dip is found where it is.
TEST(MusicVariety, TheMeasuresHearWhatWasPlayed) {
    auto chord = [](std::vector<double> hz) {
        std::vector<float> s(sg::kSampleRate * 2);
        for (size_t i = 0; i < s.size(); ++i) {
            for (double f : hz) {
                s[i] +=
                    static_cast<float>(0.2 * std::sin(2.0 * 3.141592653589793 * f *
                                                      static_cast<double>(i) / sg::kSampleRate));
            }
        }
        return MusicFeatures::chroma(s, sg::kSampleRate);
    };
    // A minor triad with its fifth below (A3 C4 E4, E3) and G major's triad (G3 B3 D4).
    const MusicFeatures::Chroma aMinor = chord({220.0, 261.63, 329.63, 164.81});
    const MusicFeatures::Key key = MusicFeatures::key(aMinor);
    EXPECT_EQ(key.tonic, 9);
    EXPECT_TRUE(key.minor);
    const MusicFeatures::Chroma gMajor = chord({196.0, 246.94, 293.66});
    const MusicFeatures::Chroma cSharp = chord({277.18, 349.23, 415.30});  // C#, F, G#
    EXPECT_GT(MusicFeatures::correlation(aMinor.data(), aMinor.data(), 12), 0.99);
    EXPECT_LT(MusicFeatures::correlation(gMajor.data(), cSharp.data(), 12), 0.0);

    const std::vector<double> dipLate = {-14, -14, -14, -14, -14, -14, -20, -20, -20, -14};
    const MusicFeatures::Lull lull = MusicFeatures::lull(dipLate);
    EXPECT_DOUBLE_EQ(lull.seconds, 12.0);
    EXPECT_DOUBLE_EQ(lull.depthDb, 6.0);
}

}  // namespace
