// Measures the generated music the way a listener would tell the tracks apart, since nobody
// can listen on the build machine: the key each track is heard in, how alike the tracks'
// pitch classes are, and how each one's loudness moves.
//
//   soundreport SOUND_DIR [--png FILE]
//
// With --png it also draws each track's chroma and energy curve, one row per track.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/audio/CueNumbers.h"
#include "tools/soundgen/synth/CueSheet.h"
#include "tools/soundgen/synth/MusicFeatures.h"
#include "tools/soundgen/synth/OggDecoder.h"
#include "tools/soundgen/synth/StereoBuffer.h"
#include "tools/soundgen/synth/TrackDef.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using sg::MusicFeatures;

constexpr double kCurveSeconds = 2.0;
constexpr size_t kCurvePoints = 30;  // the first minute: every track is at least that long
// Tenths of each track's own length, so a short and a long loop can be compared by form, point for
// point, where the two-second curve compares them by clock time.
constexpr size_t kShapePoints = 10;

// What is measured from one file, next to the title and tempo its definition states. The printed
// table, the pair statistics and the picture all read from here, so no file is decoded twice.
struct Track {
    std::string file;
    std::string title;
    double bpm = 0.0;
    double seconds = 0.0;
    double heardBpm = 0.0;
    MusicFeatures::Chroma chroma{};
    MusicFeatures::Key key;
    std::vector<double> curve;
    std::vector<double> shape;  // energy over tenths of the loop
    MusicFeatures::Lull lull;
};

// Gives each track a 60-pixel row with twelve pitch-class bars on the left and the energy curve on
// the right. The height follows from the number of tracks.
void drawPng(const std::vector<Track>& tracks, const std::string& path) {
    constexpr int kRow = 60;
    constexpr int kChromaW = 12 * 14;
    constexpr int kGap = 10;
    constexpr int kCurveW = 8 * 60;
    const int w = kChromaW + kGap + kCurveW;
    const int h = kRow * static_cast<int>(tracks.size());
    // Every byte starts at 20, which makes a dark grey background in all three channels.
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3), 20);
    auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            unsigned char* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    };
    for (size_t t = 0; t < tracks.size(); ++t) {
        const int top = static_cast<int>(t) * kRow;
        // Bars are scaled to the track's own strongest pitch class, which reaches 54 pixels, so
        // rows show the balance between notes and not their level. The tiny lower bound below
        // avoids dividing by zero for a silent track.
        const double most = *std::max_element(tracks[t].chroma.begin(), tracks[t].chroma.end());
        for (int p = 0; p < 12; ++p) {
            const int bar = static_cast<int>((kRow - 6) * tracks[t].chroma[static_cast<size_t>(p)] /
                                             std::max(most, 1e-9));
            const bool tonic = p == tracks[t].key.tonic;
            for (int y = 0; y < bar; ++y) {
                for (int x = 2; x < 12; ++x) {
                    // Image rows count downwards, so subtracting y lets the bar grow up from the
                    // bottom of its row. The key's tonic stands out in another colour.
                    put(p * 14 + x, top + kRow - 3 - y, tonic ? 250 : 120, tonic ? 180 : 160, 240);
                }
            }
        }
        // Energy from -22 to -10 dB, where the tracks' levels lie, the first minute across.
        const std::vector<double>& c = tracks[t].curve;
        for (int x = 0; x < kCurveW; ++x) {
            const double at = static_cast<double>(x) / kCurveW * static_cast<double>(c.size());
            const double db =
                c.empty() ? -22.0 : c[std::min(c.size() - 1, static_cast<size_t>(at))];
            // A level of -16 dB lies halfway, so its bar is 27 of 54 pixels high; levels outside
            // the range are held at an empty or a full bar.
            const int bar = static_cast<int>((kRow - 6) * std::clamp((db + 22.0) / 12.0, 0.0, 1.0));
            for (int y = 0; y < bar; ++y) {
                put(kChromaW + kGap + x, top + kRow - 3 - y, 90, 210, 140);
            }
        }
        // The line takes the last pixel row of the track and the bars start two pixels above it,
        // so they never run into each other.
        for (int x = 0; x < w; ++x) {
            put(x, top + kRow - 1, 70, 70, 70);
        }
    }
    stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundreport SOUND_DIR [--png FILE]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string png;
    // Options are read in pairs of name and value; pairs with another name are passed over.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--png") {
            png = argv[i + 1];
        }
    }
    const std::vector<sg::TrackDef> defs = sg::allTracks();
    std::vector<Track> tracks;
    // Cue i and definition i must describe the same track, since the title and tempo are joined to
    // the file by position. The at() call throws if there are fewer definitions than cues.
    for (int i = 0; i < CueNumbers::kBgmCount; ++i) {
        Track t;
        t.file = sg::CueSheet::file(CueNumbers::kBgmFirst + i);
        t.title = defs.at(static_cast<size_t>(i)).title;
        t.bpm = defs.at(static_cast<size_t>(i)).bpm;
        sg::OggDecoder::Audio audio;
        // One unreadable file ends the report, because the pair statistics below are meant to
        // cover every track.
        if (!sg::OggDecoder::decode(dir + "/" + t.file, audio) || audio.samples.empty()) {
            std::fprintf(stderr, "soundreport: cannot read %s\n", t.file.c_str());
            return 1;
        }
        std::vector<float> mono(audio.frames());
        for (size_t f = 0; f < mono.size(); ++f) {
            for (const std::vector<float>& ch : audio.samples) {
                // Dividing by the channel count before adding gives the average, so stereo and
                // mono files come out on the same scale.
                mono[f] += ch[f] / static_cast<float>(audio.samples.size());
            }
        }
        t.seconds = static_cast<double>(mono.size()) / audio.sampleRate;
        t.chroma = MusicFeatures::chroma(mono, audio.sampleRate);
        t.heardBpm = MusicFeatures::tempo(mono, audio.sampleRate);
        // The order of these steps matters: the key is found from the chroma, the shape needs the
        // length in seconds, and the lull is searched in the finished curve.
        t.key = MusicFeatures::key(t.chroma);
        t.curve = MusicFeatures::energyCurve(mono, audio.sampleRate, kCurveSeconds);
        t.shape = MusicFeatures::energyCurve(mono, audio.sampleRate, t.seconds / kShapePoints);
        // The correlation below reads exactly ten values from each shape. Whatever length the
        // curve came back with, it is cut or filled up with its last value, or with -120 dB when
        // it is empty.
        t.shape.resize(kShapePoints, t.shape.empty() ? -120.0 : t.shape.back());
        t.lull = MusicFeatures::lull(t.curve);
        tracks.push_back(t);
    }

    std::printf("%-10s %-16s %5s %5s %6s  %-9s %5s %4s %5s  %s\n", "file", "title", "bpm", "pulse",
                "secs", "key", "fit", "lull", "depth", "energy, dB per 2 s of the first minute");
    for (const Track& t : tracks) {
        std::printf("%-10s %-16s %5.0f %5.0f %6.1f  %-9s %5.2f %4.0f %5.1f ", t.file.c_str(),
                    t.title.c_str(), t.bpm, t.heardBpm, t.seconds, t.key.name().c_str(), t.key.fit,
                    t.lull.seconds, t.lull.depthDb);
        for (size_t k = 0; k < std::min(kCurvePoints, t.curve.size()); ++k) {
            std::printf(" %3.0f", t.curve[k]);
        }
        std::printf("\n");
    }
    std::vector<double> chromaR;
    std::vector<double> curveR;
    std::vector<double> shapeR;
    std::vector<double> cosine;
    // Starting b after a counts each pair once and never a track with itself, so 4 tracks give 6
    // pairs.
    for (size_t a = 0; a < tracks.size(); ++a) {
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            chromaR.push_back(
                MusicFeatures::correlation(tracks[a].chroma.data(), tracks[b].chroma.data(), 12));
            shapeR.push_back(MusicFeatures::correlation(tracks[a].shape.data(),
                                                        tracks[b].shape.data(), kShapePoints));
            double ab = 0.0;
            double aa = 0.0;
            double bb = 0.0;
            for (size_t p = 0; p < 12; ++p) {
                ab += tracks[a].chroma[p] * tracks[b].chroma[p];
                aa += tracks[a].chroma[p] * tracks[a].chroma[p];
                bb += tracks[b].chroma[p] * tracks[b].chroma[p];
            }
            // The dot product over the product of both lengths ignores scale: chromas holding 1
            // and 2 in the same single class give 2 / sqrt(1 * 4) = 1.
            cosine.push_back(ab / std::sqrt(aa * bb));
            // Tracks may have curves of different lengths; taking the shortest keeps the
            // comparison inside both, and within the first 30 points.
            const size_t n =
                std::min({kCurvePoints, tracks[a].curve.size(), tracks[b].curve.size()});
            curveR.push_back(
                MusicFeatures::correlation(tracks[a].curve.data(), tracks[b].curve.data(), n));
        }
    }
    // The list is taken by value, so sorting leaves the caller's order alone. Sorting puts the
    // minimum in front and the maximum at the back, which needs at least one pair and so at least
    // two tracks.
    auto summary = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%s: median %.3f, min %.3f, max %.3f over %zu pairs\n", what,
                    MusicFeatures::median(v), v.front(), v.back(), v.size());
    };
    summary("chroma correlation", chromaR);
    summary("chroma cosine similarity (not centred)", cosine);
    summary("energy-curve correlation (first minute)", curveR);
    summary("energy-shape correlation (tenths of the loop)", shapeR);
    if (!png.empty()) {
        drawPng(tracks, png);
    }
    return 0;
}
