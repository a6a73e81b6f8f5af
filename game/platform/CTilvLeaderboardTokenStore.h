#pragma once

#include <cstddef>
#include <string>

// Where the leaderboard token, a secret, is kept between runs: a platform keeps it as privately
// as it can (a desktop in an owner-only file, a web page in the browser's storage). Never logged.
class CTilvLeaderboardTokenStore {
public:
    // A token is 64 hex digits; anything much longer is not ours.
    static constexpr std::size_t kMaxTokenBytes = 256;

    virtual ~CTilvLeaderboardTokenStore() = default;

    // Empty when there is none (or it cannot be read).
    virtual std::string load() const = 0;
    // False when it could not be kept.
    virtual bool save(const std::string& token) const = 0;
    virtual void remove() const = 0;
    // Where it lives, for a log line.
    virtual std::string describe() const = 0;
};
