/*
 * Runs the leaderboard service as a process, on the SQLite or Redis store the options choose,
 * until SIGINT or SIGTERM stops it. It exits with 2 for bad options, 1 when the store can't be
 * opened or the address can't be bound, and 0 after a help request or an ordinary stop.
 */
#include <csignal>
#include <cstdio>
#include <memory>

#include "server/LeaderboardService.h"
#include "server/RedisScoreStore.h"
#include "server/ReplayVerifier.h"
#include "server/ServiceOptions.h"
#include "server/SqliteScoreStore.h"

namespace {

LeaderboardService* g_service = nullptr;

void onSignal(int) {
    if (g_service) {
        g_service->stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    ServiceOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "kobeta-leaderboard: %s\n%s", error.c_str(), ServiceOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(ServiceOptions::usage(), stdout);
        return 0;
    }
    std::unique_ptr<ScoreStore> store;
    try {
        if (options.redisHost.empty()) {
            store = std::make_unique<SqliteScoreStore>(options.db);
        } else {
            store = std::make_unique<RedisScoreStore>(options.redisHost, options.redisPort);
        }
    } catch (const StoreUnavailable& e) {
        std::fprintf(stderr, "kobeta-leaderboard: %s\n", e.what());
        return 1;
    }
    // Locals are destroyed in reverse order, so the service goes before the verifier and the store
    // it was given.
    ReplayVerifier verifier(options.verifier);
    LeaderboardService service(options.service, *store, verifier);
    if (!service.bind()) {
        std::fprintf(stderr, "kobeta-leaderboard: cannot listen on %s:%d\n",
                     options.service.host.c_str(), options.service.port);
        return 1;
    }
    // Set before the handlers are installed and cleared once run returns, so a late signal finds
    // null and does nothing.
    g_service = &service;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // By default, writing to a connection the client has closed would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf(
        "kobeta-leaderboard: serving on http://%s:%d/ (%s)\n", options.service.host.c_str(),
        service.port(),
        options.redisHost.empty()
            ? ("SQLite " + options.db).c_str()
            : ("Redis " + options.redisHost + ":" + std::to_string(options.redisPort)).c_str());
    std::fflush(stdout);
    service.run();
    g_service = nullptr;
    return 0;
}
