#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "server/RateLimiter.h"
#include "server/ReplayVerifier.h"
#include "server/ScoreStore.h"

// The HTTP front: the versioned JSON API and the ranking page over one score store, with every
// submitted game replayed before its score counts. Holds no state of its own beyond rate limits,
// so any number of instances can share one store.
class LeaderboardService {
public:
    // A request body over this is refused unread (a 60 s game's replay is a few kilobytes).
    static constexpr size_t kMaxBody = 256 * 1024;
    static constexpr int kDefaultPort = 8765;
    static constexpr int kMaxLimit = 100;
    static constexpr int kDefaultLimit = 10;
    // Rows either side of a player on the ranking page.
    static constexpr int kPageSpan = 5;

    struct Config {
        std::string host = "127.0.0.1";
        int port = kDefaultPort;  // 0 picks a free one
        int threads = 8;
        // Registrations and submissions per address; every other request has its own budget.
        double writesPerSecond = 1.0;
        double writeBurst = 20.0;
        double readsPerSecond = 50.0;
        double readBurst = 200.0;
        std::vector<std::string> allowOrigins;
        std::string gameVersion = KOBETA_GAME_VERSION;
        bool log = true;
    };

    LeaderboardService(Config config, ScoreStore& store, ReplayVerifier& verifier);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Binds the listening socket; false when the address is taken or bad.
    bool bind();
    int port() const { return m_port; }
    // Serves until stop().
    void run();
    void stop();

private:
    void routes();
    void registerPlayer(const httplib::Request& req, httplib::Response& res);
    void submitScore(const httplib::Request& req, httplib::Response& res);
    void rank(const httplib::Request& req, httplib::Response& res);
    void topRows(const httplib::Request& req, httplib::Response& res);
    void page(const httplib::Request& req, httplib::Response& res);
    // Runs a handler with the rate limit, CORS and the answers for a store or verifier that
    // cannot serve now.
    void guarded(const httplib::Request& req, httplib::Response& res, bool write,
                 void (LeaderboardService::*handler)(const httplib::Request&, httplib::Response&));
    void allowOrigin(const httplib::Request& req, httplib::Response& res) const;
    void note(const std::string& line) const;

    Config m_config;
    ScoreStore& m_store;
    ReplayVerifier& m_verifier;
    RateLimiter m_writes;
    RateLimiter m_reads;
    httplib::Server m_server;
    int m_listenSocket = -1;  // the listening socket, once made
    int m_port = 0;
};
