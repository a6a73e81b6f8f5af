#pragma once

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/LeaderboardService.h"
#include "server/ReplayVerifier.h"
#include "tests/server/StoreBackends.h"

// A running service on a free loopback port over one store backend, replaying with the game
// built beside the tests, and a client speaking to it.
class ServiceHarness {
public:
    ServiceHarness(const std::string& backend, LeaderboardService::Config config,
                   ReplayVerifier::Config verifier);
    ~ServiceHarness();

    // Rate limits high enough that only a test of them meets them.
    static LeaderboardService::Config quietConfig();
    static ReplayVerifier::Config verifierConfig();

    struct Player {
        std::string id;
        std::string token;
    };
    Player registerPlayer();
    // A submission body: the settings empty, the game's own version.
    static nlohmann::json body(const Player& p, uint32_t seed, int64_t score,
                               const std::string& replay);
    httplib::Result submit(const std::string& token, const std::string& body);
    nlohmann::json get(const std::string& path);

    StoreBackend& backend() { return m_backend; }
    httplib::Client& client() { return *m_client; }
    int port() const { return m_service->port(); }

private:
    StoreBackend m_backend;
    ReplayVerifier m_verifier;
    std::unique_ptr<LeaderboardService> m_service;
    std::thread m_thread;
    std::unique_ptr<httplib::Client> m_client;
};
