#pragma once

#include <string>

#include "game/platform/CTilvLeaderboardTokenStore.h"

// The leaderboard token of a web page, in the browser's storage, so that it survives reloads. A
// page has no more private place of its own: anything running in the page's origin can read it,
// as it can the saved data; it is at least kept apart from the saved data and never logged.
//
// One key per service address: the page's address chooses the service, so a token is only
// ever shown to the service that issued it, never to one another address names.
class CTilvWebLeaderboardToken : public CTilvLeaderboardTokenStore {
public:
    static constexpr const char* kKeyPrefix = "kobeta.leaderboard-token ";

    explicit CTilvWebLeaderboardToken(const std::string& serviceUrl)
        : m_key(kKeyPrefix + serviceUrl) {}

    std::string load() const override;
    bool save(const std::string& token) const override;
    void remove() const override;
    std::string describe() const override;

private:
    std::string m_key;
};
