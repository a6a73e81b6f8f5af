#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The store cannot be reached (or cannot answer now): the front answers 503. Whatever the store
// accepted before stays accepted.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where players and their best verified Try Mode scores live. One board; a player is on it once
// a score of theirs has been accepted. Equal scores rank by the submission that reached them
// first. Every method may throw StoreUnavailable; implementations are safe to call from many
// threads at once.
class ScoreStore {
public:
    // The highest score a store can rank; a claim above it is refused before any replay. Far
    // beyond any game of 60 seconds, and small enough for the Redis score encoding.
    static constexpr int64_t kMaxScore = (int64_t{1} << 21) - 1;

    struct Row {
        int64_t rank = 0;
        std::string player;
        int64_t score = 0;
    };
    struct Standing {
        int64_t rank = 0;  // 0 while not on the board
        int64_t score = 0;
        int64_t players = 0;
    };

    virtual ~ScoreStore() = default;

    virtual void addPlayer(const std::string& id, const std::string& tokenHash) = 0;
    // The stored token hash, none for an unknown player.
    virtual std::optional<std::string> tokenHash(const std::string& id) = 0;
    // Records an accepted score: the player's best rises to it if it is higher.
    virtual void submit(const std::string& id, int64_t score) = 0;
    virtual Standing standing(const std::string& id) = 0;
    // The best `count` rows.
    virtual std::vector<Row> top(int64_t count) = 0;
    // The player's row with up to `span` rows either side; empty when not on the board.
    virtual std::vector<Row> around(const std::string& id, int64_t span) = 0;

    // Many players at once, each with a best score (ranked in the order given on ties): for
    // moving a board between stores and for loading benchmarks.
    struct Import {
        std::string id;
        std::string tokenHash;
        int64_t score = 0;
    };
    virtual void importPlayers(const std::vector<Import>& players) = 0;
};
