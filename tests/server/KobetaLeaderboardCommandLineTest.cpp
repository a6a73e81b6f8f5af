/*
 * Runs the leaderboard executable as a child process and checks it from outside, through its exit
 * codes, its output and its HTTP answers. The service is told to listen on port 0, so the system
 * picks a free port; started() reads that port from the output and the client connects to it. One
 * test covers refused options, the other a restart on each of the two stores.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "server/ChildProcess.h"
#include "tests/server/RedisServerProcess.h"

namespace {

std::string dataDir() {
    // mkdtemp fills in the X's in place. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value. The caller removes the directory.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/kobeta-lb-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Starts the service and reads the port it says it serves on.
int started(ChildProcess& service) {
    // Only the first line of output is looked at, for up to 20 seconds. A timeout, the end of the
    // output or a line of another form gives 0, which the caller tells from a real port by
    // asserting that it is above 0.
    std::string line;
    const auto deadline = ChildProcess::Clock::now() + std::chrono::seconds(20);
    if (service.readLine(line, deadline) != ChildProcess::Read::Line) {
        return 0;
    }
    std::smatch m;
    return std::regex_search(line, m, std::regex("serving on http://127\\.0\\.0\\.1:([0-9]+)/"))
               ? std::stoi(m[1])
               : 0;
}

TEST(KobetaLeaderboardCommandLineTest, BadOptionsStopWithCode2) {
    // The first element names its vector type so that the type of the whole list can be deduced;
    // the others follow it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--listen", "nowhere"},
                                                 {"--redis"},
                                                 {"--verifiers", "0"},
                                                 {"--frobnicate"}}) {
        std::vector<std::string> argv{KOBETA_LEADERBOARD_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildProcess p(argv);
        const int status = p.wait();
        // WIFEXITED comes first, because the exit code means something only for a process that
        // ended by itself and not by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args[0];
    }
}

// The executable on each store: it serves, keeps what it accepted across a restart, and stops
// cleanly on SIGTERM.
TEST(KobetaLeaderboardCommandLineTest, ServesOnEitherStoreAndKeepsItsBoard) {
    // Lives outside the loops, so the Redis data outlasts the service's restart, as the board file
    // in dir does.
    RedisServerProcess redis;
    const std::string dir = dataDir();
    for (const std::vector<std::string>& store :
         {std::vector<std::string>{"--db", dir + "/board.db"},
          {"--redis", "127.0.0.1:" + std::to_string(redis.port())}}) {
        std::string id;
        // Run 0 registers a player and submits; run 1 only asks for the rank. The second process
        // can know the id and its rank 1 only from the store.
        for (int run = 0; run < 2; ++run) {
            std::vector<std::string> argv{KOBETA_LEADERBOARD_EXE, "--listen", "127.0.0.1:0",
                                          "--quiet"};
            argv.insert(argv.end(), store.begin(), store.end());
            ChildProcess service(argv);
            const int port = started(service);
            ASSERT_GT(port, 0) << store[0];
            httplib::Client client("127.0.0.1", port);
            // The submission waits for its game to be replayed, slowly under the sanitizers.
            client.set_read_timeout(120, 0);
            if (run == 0) {
                const auto r = client.Post("/v1/players", "", "application/json");
                ASSERT_TRUE(r);
                ASSERT_EQ(r->status, 201);
                id = nlohmann::json::parse(r->body)["id"];
                const std::string token = nlohmann::json::parse(r->body)["token"];
                const nlohmann::json body = {{"player", id},
                                             {"version", KOBETA_GAME_VERSION},
                                             {"seed", 5},
                                             {"score", 0},
                                             {"replay", ""}};
                const auto s = client.Post("/v1/scores", {{"Authorization", "Bearer " + token}},
                                           body.dump(), "application/json");
                ASSERT_TRUE(s);
                EXPECT_EQ(nlohmann::json::parse(s->body)["accepted"], true) << s->body;
            }
            const auto rank = client.Get(("/v1/rank?player=" + id).c_str());
            ASSERT_TRUE(rank) << store[0];
            EXPECT_EQ(nlohmann::json::parse(rank->body)["rank"], 1) << store[0] << " run " << run;
            // SIGTERM has to lead to an ordinary exit with code 0. Waiting for it here also means
            // the next run opens the store after this process has gone.
            kill(service.pid(), SIGTERM);
            const int status = service.wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << store[0];
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
