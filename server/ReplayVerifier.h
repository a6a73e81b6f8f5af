#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Replay.h"

class ForkServer;

// Every verification slot is taken and the queue for them is full: come back later (503).
class VerifierBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays a submitted Try Mode game again with the real game binary, headless, one game per process,
// and reads the score it reaches at game over. At most `workers` games run at once and at most
// `queue` more wait for a slot; beyond that a verification is refused as busy. Each game's
// process is forked by a fork server of the binary's (`--fork-server`, one per slot in use, kept
// between games) rather than exec'd afresh: the same game from the same argument vector, without
// the start-up of a new program. A binary that serves no forks is started once per game.
class ReplayVerifier {
public:
    struct Config {
        std::string gameExe;
        // A Try Mode game lasts 62 s from launch (start phase, 60.5 s clock, end phase); the rest
        // leaves room for pauses.
        long budgetFrames = 75L * Replay::kFramesPerSecond;
        int workers = 4;
        int queue = 4;
        // Wall time one run may take before it counts as unfinished.
        double wallSeconds = 30.0;
        // Where each run gets its own data folder; empty: in memory (/dev/shm) where the
        // machine has it, else /tmp. The game saves its data durably (fsync) as it plays, which
        // on a disk makes each game wait for the disk, for a folder removed straight after.
        std::string tempRoot;
        // Games forked by a fork server of the binary's (false: one exec per game).
        bool forkServer = true;
    };

    enum class Outcome { Finished, Budget, Unfinished };
    struct Result {
        Outcome outcome = Outcome::Unfinished;
        int64_t score = 0;  // at game over
        long frame = 0;     // the frame game over was seen on
    };

    explicit ReplayVerifier(Config config);
    ~ReplayVerifier();

    // Blocks until the game has been played; throws VerifierBusy when no slot is free in time.
    Result verify(uint32_t seed, const nlohmann::json& settings, const Replay& replay);

    const Config& config() const { return m_config; }

private:
    Result run(uint32_t seed, const nlohmann::json& settings, const Replay& replay);
    // A fork server ready to start a game, or null when the binary serves none.
    std::unique_ptr<ForkServer> takeForkServer(std::chrono::steady_clock::time_point deadline);
    void giveBack(std::unique_ptr<ForkServer> server);

    Config m_config;
    std::string m_tempRoot;
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_running = 0;
    int m_waiting = 0;
    // Fork servers between games.
    std::vector<std::unique_ptr<ForkServer>> m_idle;
};
