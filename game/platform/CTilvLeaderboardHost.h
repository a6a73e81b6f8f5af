#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/platform/CTilvLeaderboardTokenStore.h"

namespace eng {
class HttpResponse;
}

// The leaderboard behind LobiInterface: the host methods sendRanking, checkRank, getRank,
// resetRank and presentRanking, spoken to the game's own ranking service over the engine's HTTP
// client. Nothing waits: requests go out and their answers land on later frames.
//
// The first submission registers this installation (POST /v1/players): the player id is saved
// data, the token kept apart from it (CTilvLeaderboardTokenStore: on a desktop a file of its own).
// A Try game's submission is saved before it is sent and dropped only once the service has answered
// it, so a game played while the service is away goes out at the next start.
class CTilvLeaderboardHost {
public:
    static constexpr const char* kDefaultTokenFile = "leaderboard-token";
    // Unsent submissions kept at most (the newest); each is a few kilobytes.
    static constexpr std::size_t kMaxPending = 10;

    static CTilvLeaderboardHost& GetInstance();
    virtual ~CTilvLeaderboardHost();

    // The service's address (no trailing slash needed) and where the token lives: the file
    // `tokenPath`, or the platform's own store.
    void configure(const std::string& serviceUrl, const std::string& tokenPath);
    void configure(const std::string& serviceUrl,
                   std::unique_ptr<CTilvLeaderboardTokenStore> token);
    // Registers the host methods and sends what an earlier run left unsent.
    void start();

    void sendRanking(int score);
    void checkRank();
    // The last rank the service reported since the last reset; 0 while none.
    int getRank() const { return m_rank; }
    void resetRank();
    void presentRanking();

    // The ranking page, around this player once registered.
    std::string rankingPageUrl() const;
    bool isRegistered() const;
    void resetForTests();

private:
    CTilvLeaderboardHost();
    void registerMethods();
    void pump();
    void registerPlayer();
    void sendFirstPending();
    void onRegistered(const eng::HttpResponse& response);
    void onSubmitted(const eng::HttpResponse& response);
    void onRank(const eng::HttpResponse& response, unsigned generation);
    void takeRank(const nlohmann::json& answer, unsigned generation);
    nlohmann::json pending() const;
    void setPending(const nlohmann::json& list);
    void dropFirstPending();

    std::string m_serviceUrl;
    std::unique_ptr<CTilvLeaderboardTokenStore> m_token;
    int m_rank = 0;
    // Raised by resetRank: answers to questions asked before it are stale.
    unsigned m_generation = 0;
    bool m_registering = false;
    bool m_submitting = false;
    // A refused token is renewed once per run, not in a loop.
    bool m_renewedToken = false;
};
