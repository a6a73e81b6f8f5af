// The leaderboard service's figures, one TSV row each: name, value, unit, target, holds.
//   leaderboard_bench [--replay FILE] [--seed N] [--players N] [--redis-port P] [--workers N]
// --workers is the service's --verifiers (default, as the service's: the cores it may run on);
// --exec-per-game yes starts the game binary afresh for every game instead of forking it from a
// fork server (for comparison).
// --replay is a submission body as the game records it (seed, score, settings, replay); without
// one, a game nobody touches is replayed. --redis-port names a running, empty redis-server;
// without one the Redis rows are left out.
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <sched.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/LeaderboardService.h"
#include "server/RedisScoreStore.h"
#include "server/Replay.h"
#include "server/ReplayVerifier.h"
#include "server/ServiceOptions.h"
#include "server/SqliteScoreStore.h"
#include "server/Tokens.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kVerifyTargetSeconds = 0.3;
constexpr double kSubmissionsTarget = 200.0;
constexpr double kRedisRankTargetMs = 2.0;
constexpr double kSqliteRankTargetMs = 20.0;
constexpr int kRankLookups = 20000;
constexpr int kVerifyRuns = 20;
constexpr size_t kImportBatch = 10000;
// Timed submissions: this many per verifier, and never fewer than the minimum.
constexpr int kTimedSubmissionsPerVerifier = 60;
constexpr int kMinTimedSubmissions = 600;

// The caller decides whether the target holds, from the unrounded value; the row shows four
// significant digits. The flush lets the rows already measured reach a pipe even if a later step
// throws.
void row(const std::string& name, double value, const char* unit, const std::string& target,
         bool holds) {
    std::printf("%s\t%.4g\t%s\t%s\t%s\n", name.c_str(), value, unit, target.c_str(),
                holds ? "yes" : "no");
    std::fflush(stdout);
}

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Game {
    uint32_t seed = 5;
    int64_t score = 0;
    nlohmann::json settings = nlohmann::json::object();
    std::string replay;
};

// mkdtemp writes the chosen name over the X's in place, which is why it gets the string's own
// buffer. The caller removes the folder.
std::string tempDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/kobeta-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    return pattern;
}

// Replays one game kVerifyRuns times and reports the median and 95th percentile of the wall time.
// A row holds only if the replay also reached the recorded score, so a fast but wrong run doesn't
// count.
void verifyTime(const ReplayVerifier::Config& base, const Game& game, const std::string& label) {
    // One core for the bench and the games it starts, as the figure is per core.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<int>(sched_getcpu()), &one);
    cpu_set_t all;
    // The old mask is read before the thread is pinned, so that it can be put back after the runs.
    // The pinning comes before the verifier is built, because threads and child processes inherit
    // the mask of the thread that starts them.
    sched_getaffinity(0, sizeof all, &all);
    sched_setaffinity(0, sizeof one, &one);
    ReplayVerifier::Config config = base;
    config.workers = 1;
    ReplayVerifier verifier(config);
    Replay replay;
    std::string error;
    replay.parse(game.replay, error);
    std::vector<double> times;
    int64_t reached = -1;
    long frame = 0;
    for (int i = 0; i < kVerifyRuns; ++i) {
        const auto start = Clock::now();
        const ReplayVerifier::Result r = verifier.verify(game.seed, game.settings, replay);
        times.push_back(seconds(start));
        // An unfinished run counts as -1, which matches no score of zero or more, so both rows
        // then say "no".
        reached = r.outcome == ReplayVerifier::Outcome::Finished ? r.score : -1;
        frame = r.frame;
    }
    sched_setaffinity(0, sizeof all, &all);
    std::sort(times.begin(), times.end());
    if (reached != game.score) {
        std::fprintf(stderr, "leaderboard_bench: the replay reached %lld, not %lld\n",
                     static_cast<long long>(reached), static_cast<long long>(game.score));
    }
    // With 20 sorted times this is index 10, the upper of the two middle ones.
    const double median = times[times.size() / 2];
    // The rank is rounded up and then made an index: for 20 runs (1900 + 99) / 100 = 19, less 1 is
    // 18, the second slowest time.
    const double p95 = times[(times.size() * 95 + 99) / 100 - 1];
    // The division is between whole numbers, so the name carries the game's length in full
    // seconds, taken from the last run's frame.
    const std::string name =
        "verify_" + label + "_" + std::to_string(frame / Replay::kFramesPerSecond) + "s_one_core";
    row(name, median, "s", "< 0.3", median < kVerifyTargetSeconds && reached == game.score);
    row(name + "_p95", p95, "s", "-", reached == game.score);
}

// Submissions a second through the service's HTTP front, each verified by replaying its game,
// with the service configured as it runs by default (ServiceOptions): as many verifiers as the
// cores it may run on unless --workers says otherwise, as many submissions admitted to wait.
// The clients keep exactly as many submissions in flight as the service admits (every verifier
// busy and one waiting behind each), so none is refused as busy and no verifier waits for a
// client; their bodies are made before the clock starts. A first round, untimed, warms the
// service up (its fork servers start) as a running service is; the timed rounds are long enough
// that the last, part-empty wave is a small part of the time.
void submissionsPerSecond(const ServiceOptions& options, const Game& game) {
    const std::string dir = tempDir();
    {
        SqliteScoreStore store(dir + "/board.db");
        ReplayVerifier verifier(options.verifier);
        const int workers = options.verifier.workers;
        LeaderboardService::Config sc = options.service;
        sc.port = 0;
        sc.writesPerSecond = sc.writeBurst = sc.readsPerSecond = sc.readBurst = 1e9;
        sc.log = false;
        LeaderboardService service(sc, store, verifier);
        service.bind();
        std::thread serving([&] { service.run(); });
        const int inFlight = workers + options.verifier.queue;
        const int warmUp = inFlight;
        const int timed = std::max(kMinTimedSubmissions, kTimedSubmissionsPerVerifier * workers);
        struct Request {
            std::string auth;
            std::string body;
        };
        std::vector<Request> requests;
        httplib::Client setup("127.0.0.1", service.port());
        for (int i = 0; i < warmUp + timed; ++i) {
            const auto r = setup.Post("/v1/players", "", "application/json");
            const nlohmann::json j = nlohmann::json::parse(r->body);
            const nlohmann::json body = {
                {"player", j["id"]},   {"version", KOBETA_GAME_VERSION}, {"seed", game.seed},
                {"score", game.score}, {"settings", game.settings},      {"replay", game.replay}};
            requests.push_back({"Bearer " + j["token"].get<std::string>(), body.dump()});
        }
        std::atomic<int> next{0}, accepted{0};
        auto submitUpTo = [&](int end) {
            std::vector<std::thread> clients;
            for (int c = 0; c < inFlight; ++c) {
                clients.emplace_back([&] {
                    httplib::Client client("127.0.0.1", service.port());
                    client.set_read_timeout(120, 0);
                    for (int i; (i = next++) < end;) {
                        const auto r =
                            client.Post("/v1/scores", {{"Authorization", requests[i].auth}},
                                        requests[i].body, "application/json");
                        if (r && r->status == 200 &&
                            nlohmann::json::parse(r->body).value("accepted", false)) {
                            ++accepted;
                        } else {
                            std::fprintf(
                                stderr, "leaderboard_bench: a submission was refused: %d %s\n",
                                r ? r->status : 0,
                                r ? r->body.c_str() : httplib::to_string(r.error()).c_str());
                        }
                    }
                });
            }
            for (std::thread& t : clients) {
                t.join();
            }
            next = end;
        };
        submitUpTo(warmUp);
        const int warmAccepted = accepted.exchange(0);
        const auto start = Clock::now();
        submitUpTo(warmUp + timed);
        const double rate = accepted / seconds(start);
        service.stop();
        serving.join();
        const std::string name = "verified_submissions_per_second_" + std::to_string(workers) +
                                 "_verifiers_on_" + std::to_string(ServiceOptions::cores()) +
                                 "_cores";
        row(name, rate, "1/s", ">= 200",
            rate >= kSubmissionsTarget && accepted == timed && warmAccepted == warmUp);
    }
    std::filesystem::remove_all(dir);
}

// Fills a store with made-up players and returns their ids for the lookups. The generator's seed
// is fixed, so the SQLite and Redis stores get the same ids and scores and their figures can be
// compared.
std::vector<std::string> preload(ScoreStore& store, int players) {
    std::mt19937 rand(17);
    // Scores in steps of 100, as the game awards them, most of them low.
    std::exponential_distribution<double> scores(1.0 / 8000.0);
    std::vector<std::string> ids;
    std::vector<ScoreStore::Import> batch;
    for (int i = 0; i < players; ++i) {
        char id[33];
        // 32 hex digits and the closing zero fill the 33 bytes; player 255 becomes 30 zeros and
        // "ff".
        std::snprintf(id, sizeof id, "%032x", i);
        ids.emplace_back(id);
        // A draw of 8437.2 is divided to 84.372, cut to 84 and stored as 8400; the rare huge draw
        // is capped at the store's maximum.
        const auto score = std::min<int64_t>(ScoreStore::kMaxScore,
                                             static_cast<int64_t>(scores(rand) / 100.0) * 100);
        batch.push_back({id, Tokens::sha256Hex(id), score});
        if (batch.size() == kImportBatch) {
            store.importPlayers(batch);
            batch.clear();
        }
    }
    // Sends what is left of the last batch. The batch is empty here when the player count is a
    // multiple of kImportBatch, as the default million is.
    store.importPlayers(batch);
    return ids;
}

// Times single lookups of random players one after another on one thread. ids must not be empty,
// since size() - 1 would wrap round to a huge upper bound.
void rankLookups(ScoreStore& store, const std::vector<std::string>& ids, const std::string& name,
                 double targetMs) {
    std::mt19937 rand(23);
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    std::vector<double> ms;
    int64_t sum = 0;
    const auto all = Clock::now();
    for (int i = 0; i < kRankLookups; ++i) {
        const auto start = Clock::now();
        // Adding up the ranks makes use of each answer, and the row needs a sum above zero, so a
        // store that finds no ranks can't pass by being quick.
        sum += store.standing(ids[pick(rand)]).rank;
        ms.push_back(seconds(start) * 1000.0);
    }
    const double perSecond = kRankLookups / seconds(all);
    std::sort(ms.begin(), ms.end());
    // Of 20000 sorted times this is index 19800, which leaves 199 slower ones.
    const double p99 = ms[ms.size() * 99 / 100];
    char target[32];
    std::snprintf(target, sizeof target, "< %g", targetMs);
    row("rank_lookup_p99_" + name, p99, "ms", target, p99 < targetMs && sum > 0);
    row("rank_lookups_per_second_" + name, perSecond, "1/s", "-", true);
}

// Asks over a connection of its own. The answer is a flat list of names and values in turn, hence
// the steps of two; without a list, or without that name in it, the result is 0.
long redisUsedMemory(int port) {
    redisContext* c = redisConnect("127.0.0.1", port);
    auto* reply = static_cast<redisReply*>(redisCommand(c, "MEMORY STATS"));
    long used = 0;
    if (reply && reply->type == REDIS_REPLY_ARRAY) {
        for (size_t i = 0; i + 1 < reply->elements; i += 2) {
            if (std::string(reply->element[i]->str) == "total.allocated") {
                used = reply->element[i + 1]->integer;
            }
        }
    }
    freeReplyObject(reply);
    redisFree(c);
    return used;
}

}  // namespace

int main(int argc, char** argv) {
    Game game;
    std::string label = "untouched_try_game";
    int players = 1000000;
    int redisPort = 0;
    std::string workers;  // the service's default: the cores
    bool execPerGame = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--replay") {
            std::ifstream in(value);
            std::stringstream text;
            text << in.rdbuf();
            const nlohmann::json body = nlohmann::json::parse(text.str());
            game.seed = body.at("seed").get<uint32_t>();
            game.score = body.at("score").get<int64_t>();
            game.settings = body.value("settings", nlohmann::json::object());
            game.replay = body.at("replay").get<std::string>();
            label = "recorded_try_game";
        } else if (arg == "--seed") {
            game.seed = static_cast<uint32_t>(std::stoul(value));
        } else if (arg == "--players") {
            players = std::stoi(value);
        } else if (arg == "--redis-port") {
            redisPort = std::stoi(value);
        } else if (arg == "--workers") {
            workers = value;
        } else if (arg == "--exec-per-game") {
            execPerGame = value == "yes";
        } else {
            std::fprintf(stderr, "leaderboard_bench: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    // Every figure here is wall time: a busy machine makes them worse, so say how busy it was.
    double load[1] = {0.0};
    getloadavg(load, 1);
    row("load_average_at_start", load[0], "runnable", "-", true);
    // The service as its command line makes it by default.
    std::vector<const char*> serviceArgs = {"kobeta-leaderboard"};
    if (!workers.empty()) {
        serviceArgs.push_back("--verifiers");
        serviceArgs.push_back(workers.c_str());
    }
    ServiceOptions options;
    std::string error;
    if (!options.parse(static_cast<int>(serviceArgs.size()), serviceArgs.data(), error)) {
        std::fprintf(stderr, "leaderboard_bench: %s\n", error.c_str());
        return 2;
    }
    options.verifier.forkServer = !execPerGame;
    verifyTime(options.verifier, game, label);
    submissionsPerSecond(options, game);

    const double millions = players / 1e6;
    const std::string dir = tempDir();
    {
        SqliteScoreStore store(dir + "/board.db");
        const std::vector<std::string> ids = preload(store, players);
        rankLookups(store, ids, "sqlite", kSqliteRankTargetMs);
        std::uintmax_t bytes = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir)) {
            bytes += f.file_size();
        }
        row("disk_per_million_players_sqlite", bytes / 1048576.0 / millions, "MB", "-", true);
    }
    std::filesystem::remove_all(dir);
    if (redisPort > 0) {
        const long before = redisUsedMemory(redisPort);
        RedisScoreStore store("127.0.0.1", redisPort, "bench:");
        const std::vector<std::string> ids = preload(store, players);
        rankLookups(store, ids, "redis", kRedisRankTargetMs);
        row("memory_per_million_players_redis",
            (redisUsedMemory(redisPort) - before) / 1048576.0 / millions, "MB", "-", true);
    }
    return 0;
}
