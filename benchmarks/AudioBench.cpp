// The audio device's cost on the main thread, on the loopback output: the
// per-frame update with music streaming and eight effects sounding (the mix
// itself is rendered outside the timing, as the sound card's thread would),
// and the start-up load of the cue sheet with every effect decoded.
// Measured on the game's generated sounds in the build's asset tree.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectPool.h"
#include "engine/core/Log.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kFramesPerStep = kSampleRate / 60;
constexpr int kFirstEffectCue = 12;
constexpr int kMusicCue = 0;

const std::string kCueSheet = std::string(KOBETA_ASSET_DIR) + "/sound/cues.json";
constexpr const char* kNoSounds = "no sound/cues.json in the asset tree: build the sounds first";

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AudioFrameUpdate(benchmark::State& state) {
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
    device.initializeLoopback(kSampleRate);
    if (!device.loadCueSheet(kCueSheet)) {
        state.SkipWithError(kNoSounds);
        device.finalize();
        return;
    }
    device.playMusic(kMusicCue);
    std::vector<int16_t> mix(static_cast<std::size_t>(kFramesPerStep) * 2);
    double worst = 0.0;
    for (auto _ : state) {
        // Effects are short: keep eight sounding.
        for (int cue = kFirstEffectCue;
             device.getActiveEffectCount() < eng::EffectPool::kSourceCount; ++cue) {
            device.playEffect(cue);
        }
        const auto start = std::chrono::steady_clock::now();
        device.update();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        device.renderSamples(mix.data(), kFramesPerStep);
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["music_playing"] = device.getPlayingMusicCue() == kMusicCue ? 1 : 0;
    device.finalize();
}
BENCHMARK(BM_AudioFrameUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(36000);

void BM_AudioLoadCueSheet(benchmark::State& state) {
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
    for (auto _ : state) {
        device.initializeLoopback(kSampleRate);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = device.loadCueSheet(kCueSheet);
        state.SetIterationTime(secondsSince(start));
        device.finalize();
        if (!loaded) {
            state.SkipWithError(kNoSounds);
            break;
        }
    }
}
BENCHMARK(BM_AudioLoadCueSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
