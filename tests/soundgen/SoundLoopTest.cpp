#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/audio/CueNumbers.h"
#include "tests/soundgen/SoundTestSupport.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/Composer.h"
#include "tools/soundgen/synth/CueSheet.h"
#include "tools/soundgen/synth/SongRenderer.h"
#include "tools/soundgen/synth/TrackDef.h"

namespace {

using sg::Section;

// A four-bar cut of a real track: everything plays, including the riser and
// the effects whose tails must cross the loop point.
sg::TrackDef shortTrack(size_t index, Section first = Section::Chorus,
                        Section second = Section::Build) {
    sg::TrackDef t = sg::allTracks()[index];
    t.sections = {{first, 2}, {second, 2}};
    return t;
}

// The loop written out `count` times in a row.
sg::Score repeated(const sg::Score& s, int count) {
    sg::Score d = s;
    d.steps = count * s.steps;
    for (int k = 1; k < count; ++k) {
        for (sg::NoteEvent n : s.notes) {
            n.step += k * s.steps;
            d.notes.push_back(n);
        }
        for (sg::DrumEvent e : s.drums) {
            e.step += k * s.steps;
            d.drums.push_back(e);
        }
    }
    return d;
}

struct SeamReport {
    float error;        // extrapolation error across the loop point
    float typical;      // 99.5th percentile of that error everywhere else
    float levelJumpDb;  // RMS change between the last and first 50 ms
};

SeamReport seam(const std::vector<float>& x) {
    std::vector<float> errors;
    errors.reserve(x.size());
    for (size_t i = 2; i < x.size(); ++i) {
        errors.push_back(soundtest::extrapolationError(x, i));
    }
    const size_t k = errors.size() * 999 / 1000;
    std::nth_element(errors.begin(), errors.begin() + static_cast<long>(k), errors.end());
    const size_t window = sg::kSampleRate / 2;
    const float before = sg::Analysis::rms(x, x.size() - window, window);
    const float after = sg::Analysis::rms(x, 0, window);
    return {std::max(soundtest::extrapolationError(x, 0), soundtest::extrapolationError(x, 1)),
            errors[k], std::fabs(sg::Analysis::toDb(after) - sg::Analysis::toDb(before))};
}

// Folding the tail must give exactly what a listener hears on the third time
// round of a loop that keeps playing (by then every echo of earlier passes that
// is still audible has arrived).
TEST(SoundLoop, FoldedLoopMatchesALaterPassOfAContinuousPlay) {
    for (size_t index : {0u, 2u, 4u, 7u, 9u}) {
        const sg::TrackDef def = shortTrack(index);
        const sg::Score score = sg::Composer(def).compose();
        const sg::SongRenderer renderer(def);
        const sg::StereoBuffer loop = renderer.renderLoopMix(score);
        const sg::StereoBuffer played = renderer.renderUnfolded(repeated(score, 3), 0);
        const size_t n = renderer.loopFrames(score);
        ASSERT_EQ(loop.frames(), n);
        ASSERT_EQ(played.frames(), 3 * n);
        float worst = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            worst = std::max(worst, std::fabs(loop.left()[i] - played.left()[2 * n + i]));
            worst = std::max(worst, std::fabs(loop.right()[i] - played.right()[2 * n + i]));
        }
        EXPECT_LT(worst, 0.002f * loop.peak()) << def.title;
    }
}

// The control for the seam measure used on the encoded files below: a loop cut
// off without its tail steps at the loop point, the folded loop does not.
TEST(SoundLoop, CuttingWithoutFoldingLeavesAJumpThatFoldingRemoves) {
    float cutErrors = 0.0f;
    float foldedErrors = 0.0f;
    for (size_t index : {2u, 5u, 10u}) {
        // A loud chorus ends each loop, so its reverb and echo cross the seam.
        const sg::TrackDef def = shortTrack(index, Section::Build, Section::Chorus);
        const sg::Score score = sg::Composer(def).compose();
        const sg::SongRenderer renderer(def);
        const sg::StereoBuffer cut = renderer.renderUnfolded(score, 0);
        const sg::StereoBuffer folded = renderer.renderLoopMix(score);
        ASSERT_EQ(cut.frames(), renderer.loopFrames(score));
        for (const auto* channel : {&folded.left(), &folded.right()}) {
            const SeamReport good = seam(*channel);
            EXPECT_LE(good.error, good.typical) << def.title;
            foldedErrors += good.error;
        }
        cutErrors += seam(cut.left()).error + seam(cut.right()).error;
    }
    EXPECT_LT(foldedErrors * 2.0f, cutErrors) << "the measure should tell the two apart";
}

TEST(SoundLoop, RenderingIsDeterministic) {
    const sg::TrackDef def = shortTrack(5);
    const sg::SongRenderer renderer(def);
    const sg::StereoBuffer a = renderer.render(sg::Composer(def).compose());
    const sg::StereoBuffer b = renderer.render(sg::Composer(def).compose());
    EXPECT_EQ(a.left(), b.left());
    EXPECT_EQ(a.right(), b.right());
}

// Every generated track: exact loop length, at least a minute, and a loop
// point that neither clicks nor jumps in level after encoding.
TEST(SoundLoop, GeneratedTracksLoopSeamlessly) {
    const std::vector<sg::TrackDef> tracks = sg::allTracks();
    ASSERT_EQ(tracks.size(), static_cast<size_t>(CueNumbers::kBgmCount));
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string file = sg::CueSheet::file(CueNumbers::kBgmFirst + static_cast<int>(i));
        const sg::OggDecoder::Audio audio = soundtest::decodeSound(file);
        ASSERT_EQ(audio.channels, 2) << file;
        const sg::SongRenderer renderer(tracks[i]);
        const size_t expected = renderer.stepFrames() * 16 * tracks[i].totalBars();
        EXPECT_EQ(audio.frames(), expected) << file << " is not a whole number of bars";
        EXPECT_GE(audio.frames(), static_cast<size_t>(60 * sg::kSampleRate)) << file;
        for (const std::vector<float>& channel : audio.samples) {
            const SeamReport r = seam(channel);
            EXPECT_LE(r.error, r.typical) << file << " clicks at the loop point";
            EXPECT_LT(r.levelJumpDb, 6.0f) << file << " jumps in level at the loop point";
        }
    }
}

}  // namespace
