#pragma once

#include <string>

// The leaderboard token, a secret: kept in a file of its own that only the user may read (mode
// 0600, written whole through a temporary file and a rename), never in the shared saved data,
// never logged.
class CTilvLeaderboardToken {
public:
    explicit CTilvLeaderboardToken(std::string path) : m_path(std::move(path)) {}

    // Empty when there is none (or it cannot be read).
    std::string load() const;
    // False when it could not be kept.
    bool save(const std::string& token) const;
    void remove() const;
    const std::string& getPath() const { return m_path; }

private:
    std::string m_path;
};
