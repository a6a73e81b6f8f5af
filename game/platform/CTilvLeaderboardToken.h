#pragma once

#include <string>

#include "game/platform/CTilvLeaderboardTokenStore.h"

// The leaderboard token, a secret: kept in a file of its own that only the user may read (mode
// 0600, written whole through a temporary file and a rename), never in the shared saved data,
// never logged.
class CTilvLeaderboardToken : public CTilvLeaderboardTokenStore {
public:
    explicit CTilvLeaderboardToken(std::string path) : m_path(std::move(path)) {}

    std::string load() const override;
    bool save(const std::string& token) const override;
    void remove() const override;
    std::string describe() const override { return m_path; }
    const std::string& getPath() const { return m_path; }

private:
    std::string m_path;
};
