#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

// A stand-in for the ranking service on 127.0.0.1, for the game's leaderboard host: it
// registers players, takes every well-formed submission that carries the player's token (no
// replay is checked here), reports one fixed rank and serves a page. It can stop and come back on
// the same port, keeping what it was told.
class FakeLeaderboardService {
public:
    static constexpr int kRank = 3;

    struct Submission {
        std::string authorization;
        nlohmann::json body;
    };

    FakeLeaderboardService();
    ~FakeLeaderboardService();
    FakeLeaderboardService(const FakeLeaderboardService&) = delete;
    FakeLeaderboardService& operator=(const FakeLeaderboardService&) = delete;

    // Listens (again, on the same port after the first start). False when it cannot.
    bool start();
    void stop();
    std::string url() const;

    int getRegistrations() const;
    int getRankQueries() const;
    std::vector<Submission> getSubmissions() const;
    std::string getToken() const;
    std::string getPlayerId() const;

private:
    void route(httplib::Server& server);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    int m_registrations = 0;
    int m_rankQueries = 0;
    std::string m_playerId;
    std::string m_token;
    std::vector<Submission> m_submissions;
};
