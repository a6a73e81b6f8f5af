#pragma once

#include <sqlite3.h>

#include <mutex>
#include <string>

#include "server/ScoreStore.h"

// The embedded store: one SQLite file in WAL mode. Ranks come from a table of how many players
// hold each best score (a few thousand rows at most, as scores come in steps of 100), so a rank
// costs a short sum rather than a count over every player. Only prepared statements touch it.
class SqliteScoreStore : public ScoreStore {
public:
    // Opens (or creates) the file; throws StoreUnavailable when it cannot.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    void addPlayer(const std::string& id, const std::string& tokenHash) override;
    std::optional<std::string> tokenHash(const std::string& id) override;
    void submit(const std::string& id, int64_t score) override;
    Standing standing(const std::string& id) override;
    std::vector<Row> top(int64_t count) override;
    std::vector<Row> around(const std::string& id, int64_t span) override;
    void importPlayers(const std::vector<Import>& players) override;

private:
    class Statement;
    struct Best {
        int64_t score;
        int64_t seq;
    };

    void exec(const char* sql);
    std::optional<Best> best(const std::string& id);
    int64_t rankOf(const Best& best);
    void countBest(int64_t score, int delta);
    [[noreturn]] void fail(const char* what);

    sqlite3* m_db = nullptr;
    // One connection serves every thread: SQLite writes one at a time anyway.
    std::mutex m_mutex;
};
