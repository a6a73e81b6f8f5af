// Writes the game's music and sound effects as Ogg Vorbis files, plus the cue
// sheet that maps cue numbers to them.
//
//   soundgen OUTPUT_DIR [--only NAME ...]
//
// NAME is a file name such as bgm03.ogg or se_ok.ogg; without --only every
// file is written. Tracks render in parallel, one per hardware thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/audio/CueNumbers.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/Composer.h"
#include "tools/soundgen/synth/CueSheet.h"
#include "tools/soundgen/synth/OggDecoder.h"
#include "tools/soundgen/synth/Sfx.h"
#include "tools/soundgen/synth/SongRenderer.h"
#include "tools/soundgen/synth/TrackDef.h"
#include "tools/soundgen/synth/VorbisWriter.h"

namespace {

// Music is the bulk of the download, but it loads after the first screen. At 0.2 (about 92 kbps,
// cut at 16.5 kHz) bright synths and hats stay clean; below it the codec cuts at 15 kHz and
// under, where hats and supersaws lose their air. Each step of 0.2 above costs about a third
// more bytes for a change nobody hears over the game's effects. Effects are short and can
// afford more.
constexpr float kMusicQuality = 0.2f;
constexpr float kEffectQuality = 0.4f;
constexpr float kDecodedPeakLimit = 0.95f;

struct Job {
    std::string file;
    std::function<bool(const std::string&)> run;
};

std::mutex g_printMutex;

void report(const std::string& file, const std::vector<float>& left,
            const std::vector<float>* right, double seconds) {
    const float peak =
        std::max(sg::Analysis::peak(left), right ? sg::Analysis::peak(*right) : 0.0f);
    const float rms = sg::Analysis::rms(left, 0, left.size());
    std::lock_guard<std::mutex> lock(g_printMutex);
    std::printf("  %-16s %7.2f s  rms %6.1f dBFS  peak %6.1f dBFS  (%.1f s)\n", file.c_str(),
                static_cast<double>(left.size()) / sg::kSampleRate,
                static_cast<double>(sg::Analysis::toDb(rms)),
                static_cast<double>(sg::Analysis::toDb(peak)), seconds);
}

// Lossy coding can push dense material past the level it was mastered at; the
// file is read back and, if it would clip, written again a little quieter.
bool writeWithoutOvershoot(const std::string& path, sg::StereoBuffer& audio,
                           const std::string& title) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!sg::VorbisWriter::writeStereo(path, audio, kMusicQuality, title)) {
            return false;
        }
        sg::OggDecoder::Audio decoded;
        if (!sg::OggDecoder::decode(path, decoded)) {
            return false;
        }
        float peak = 0.0f;
        for (const std::vector<float>& channel : decoded.samples) {
            peak = std::max(peak, sg::Analysis::peak(channel));
        }
        if (peak <= kDecodedPeakLimit) {
            return true;
        }
        audio.scale(kDecodedPeakLimit * 0.97f / peak);
    }
    return false;
}

Job musicJob(const std::string& file, const sg::TrackDef& def) {
    return {file, [def, file](const std::string& path) {
                const auto start = std::chrono::steady_clock::now();
                sg::Composer composer(def);
                const sg::Score score = composer.compose();
                sg::StereoBuffer audio = sg::SongRenderer(def).render(score);
                const bool ok = writeWithoutOvershoot(path, audio, def.title);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                report(file, audio.left(), &audio.right(), took.count());
                return ok;
            }};
}

Job effectJob(const std::string& file, std::function<std::vector<float>()> make) {
    return {file, [file, make](const std::string& path) {
                const std::vector<float> s = make();
                report(file, s, nullptr, 0.0);
                return sg::VorbisWriter::writeMono(path, s, kEffectQuality, file);
            }};
}

// One job per cue of the sheet, so the files written are exactly the files it names. Music
// comes first in the sheet, so the long jobs start early.
std::vector<Job> makeJobs(const std::vector<sg::TrackDef>& tracks) {
    std::vector<Job> jobs;
    for (const sg::Cue& cue : sg::CueSheet::cues()) {
        const int i = cue.index;
        switch (cue.family) {
            case CueNumbers::kBgmFirst:
                jobs.push_back(musicJob(cue.file, tracks.at(static_cast<size_t>(i))));
                break;
            case CueNumbers::kLaserStartFirst:
                jobs.push_back(effectJob(cue.file, [i] { return sg::Sfx::laserStart(i); }));
                break;
            case CueNumbers::kMenuFirst:
                jobs.push_back(effectJob(cue.file, [i] { return sg::Sfx::menuTone(i); }));
                break;
            case CueNumbers::kKeypadFirst:
                jobs.push_back(effectJob(cue.file, [i] { return sg::Sfx::keypadTone(i); }));
                break;
            case CueNumbers::kCancel:
                jobs.push_back(effectJob(cue.file, [] { return sg::Sfx::cancel(); }));
                break;
            case CueNumbers::kOk:
                jobs.push_back(effectJob(cue.file, [] { return sg::Sfx::ok(); }));
                break;
            case CueNumbers::kMistake:
                jobs.push_back(effectJob(cue.file, [] { return sg::Sfx::mistake(); }));
                break;
            case CueNumbers::kGlassShatter:
                jobs.push_back(effectJob(cue.file, [] { return sg::Sfx::glassShatter(); }));
                break;
            default:  // a cue without a sound: the job fails and says so
                jobs.push_back({cue.file, [](const std::string&) { return false; }});
                break;
        }
    }
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR [--only NAME ...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<std::string> only;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            only.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "soundgen: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    const std::vector<sg::TrackDef> tracks = sg::allTracks();
    if (tracks.size() != static_cast<size_t>(CueNumbers::kBgmCount)) {
        std::fprintf(stderr, "soundgen: %zu tracks for %d music cues\n", tracks.size(),
                     CueNumbers::kBgmCount);
        return 1;
    }
    std::vector<Job> jobs = makeJobs(tracks);
    if (!only.empty()) {
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const Job& j) {
                                      return std::find(only.begin(), only.end(), j.file) ==
                                             only.end();
                                  }),
                   jobs.end());
    }

    const auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const unsigned threads =
        std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 8u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                if (!jobs[i].run((dir / jobs[i].file).string())) {
                    std::lock_guard<std::mutex> lock(g_printMutex);
                    std::fprintf(stderr, "soundgen: could not write %s\n", jobs[i].file.c_str());
                    failed = true;
                }
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }

    std::ofstream cues(dir / "cues.json", std::ios::binary | std::ios::trunc);
    cues << sg::CueSheet::toJson(sg::CueSheet::cues());
    cues.close();
    if (!cues) {
        std::fprintf(stderr, "soundgen: could not write cues.json\n");
        failed = true;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("soundgen: %zu files in %.1f s on %u threads\n", jobs.size(), took.count(),
                threads);
    return failed ? 1 : 0;
}
