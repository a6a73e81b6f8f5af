/*
 * Keeps the players, their best scores and a log of accepted scores in SQLite, and works out ranks
 * from them. A submission is logged first; its log number then becomes the tie-breaker of a new
 * best, and best_counts is adjusted in the same transaction so that it agrees with the players
 * table. Ranks add up the counts above a score and then the earlier holders of the same score.
 * Public methods take the mutex and the private helpers rely on it being held, since it is not
 * recursive. SQLite errors surface as StoreUnavailable.
 */
#include "server/SqliteScoreStore.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// How long a writer waits for another connection's lock before the store counts as unavailable.
constexpr int kBusyTimeoutMs = 2000;

// best stays NULL until a score is accepted, and the partial index leaves such players out. Its
// order, highest score first and then lowest best_seq, is the board's order, so top and around can
// read rows from it without sorting. IF NOT EXISTS lets an existing file be opened again with its
// data kept.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL,
  best INTEGER,
  best_seq INTEGER
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS players_board ON players (best DESC, best_seq) WHERE best IS NOT NULL;
CREATE TABLE IF NOT EXISTS best_counts (score INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS accepted (
  seq INTEGER PRIMARY KEY,
  player TEXT NOT NULL,
  score INTEGER NOT NULL,
  at INTEGER NOT NULL
);
)";

}  // namespace

// A prepared statement with its parameters bound by position; finalised on every path out.
class SqliteScoreStore::Statement {
public:
    // When prepare fails, SQLite leaves m_stmt null, so nothing leaks although the destructor does
    // not run after this throw.
    Statement(SqliteScoreStore& store, const char* sql) : m_store(store) {
        if (sqlite3_prepare_v2(store.m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            store.fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t value) {
        check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
    // call.
    Statement& bind(int index, const std::string& value) {
        check(sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            m_store.fail("step");
        }
        return false;
    }
    // A stepped statement must be reset before it can be bound again. Reset alone keeps the old
    // values, so they are cleared too.
    void reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::string text(int column) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change its size. NULL reads as an empty string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                    : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) {
            m_store.fail("bind");
        }
    }

    SqliteScoreStore& m_store;
    sqlite3_stmt* m_stmt = nullptr;
};

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the message and must be
        // closed; it is null only when memory ran out. The message is copied before the close.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreUnavailable("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        // WAL lets readers go on while a submission commits; FULL syncs every accepted score to
        // disk before it is answered.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec(kSchema);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close(m_db);
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    // Statements are locals of the methods that use them, so none is left open to make SQLite
    // refuse the close.
    sqlite3_close(m_db);
}

void SqliteScoreStore::fail(const char* what) {
    throw StoreUnavailable(std::string("sqlite ") + what + ": " + sqlite3_errmsg(m_db));
}

void SqliteScoreStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StoreUnavailable(std::string("sqlite: ") + message);
    }
}

void SqliteScoreStore::addPlayer(const std::string& id, const std::string& tokenHash) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // best is left NULL, so a new player is not on the board yet. An id that already exists breaks
    // the primary key, and step throws.
    Statement insert(*this, "INSERT INTO players (id, token_hash) VALUES (?1, ?2)");
    insert.bind(1, id).bind(2, tokenHash).step();
}

std::optional<std::string> SqliteScoreStore::tokenHash(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement select(*this, "SELECT token_hash FROM players WHERE id = ?1");
    if (!select.bind(1, id).step()) {
        return std::nullopt;
    }
    return select.text(0);
}

// Gives none both for an unknown player and for one without an accepted score. The caller holds
// m_mutex.
std::optional<SqliteScoreStore::Best> SqliteScoreStore::best(const std::string& id) {
    Statement select(*this, "SELECT best, best_seq FROM players WHERE id = ?1");
    if (!select.bind(1, id).step() || select.isNull(0)) {
        return std::nullopt;
    }
    return Best{select.integer(0), select.integer(1)};
}

// Adds delta to the number of players whose best is this score, creating the row if needed. A
// count of 1 with delta -1 becomes 0 and its row is deleted, so the table holds only scores in
// use. Call it inside the transaction that changes the player's best.
void SqliteScoreStore::countBest(int64_t score, int delta) {
    Statement upsert(*this,
                     "INSERT INTO best_counts (score, players) VALUES (?1, ?2) "
                     "ON CONFLICT (score) DO UPDATE SET players = players + ?2");
    upsert.bind(1, score).bind(2, delta).step();
    if (delta < 0) {
        Statement drop(*this, "DELETE FROM best_counts WHERE score = ?1 AND players <= 0");
        drop.bind(1, score).step();
    }
}

void SqliteScoreStore::submit(const std::string& id, int64_t score) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // IMMEDIATE takes the write lock at once, so the best read below cannot be outdated by another
    // connection before the update. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    exec("BEGIN IMMEDIATE");
    try {
        Statement log(*this, "INSERT INTO accepted (player, score, at) VALUES (?1, ?2, ?3)");
        log.bind(1, id).bind(2, score).bind(3, static_cast<int64_t>(std::time(nullptr))).step();
        // Read this before countBest runs: its insert into best_counts would replace the
        // connection's last row id.
        const int64_t seq = sqlite3_last_insert_rowid(m_db);
        const std::optional<Best> old = best(id);
        // An equal score keeps the earlier submission's place.
        if (!old || score > old->score) {
            Statement update(*this, "UPDATE players SET best = ?2, best_seq = ?3 WHERE id = ?1");
            update.bind(1, id).bind(2, score).bind(3, seq).step();
            if (old) {
                countBest(old->score, -1);
            }
            countBest(score, 1);
        }
        exec("COMMIT");
    } catch (...) {
        // Calls SQLite directly instead of exec, so a failing rollback cannot replace the error
        // being rethrown.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Rank is 1 plus the players with a higher best plus those who reached the same best earlier. With
// 2 players at 1500 and 2 earlier ones at 1200, a player at 1200 gets 1 + 2 + 2 = 5. COALESCE
// turns the empty sum for the top score into 0.
int64_t SqliteScoreStore::rankOf(const Best& b) {
    Statement above(*this, "SELECT COALESCE(SUM(players), 0) FROM best_counts WHERE score > ?1");
    above.bind(1, b.score).step();
    Statement earlier(*this, "SELECT COUNT(*) FROM players WHERE best = ?1 AND best_seq < ?2");
    earlier.bind(1, b.score).bind(2, b.seq).step();
    return 1 + above.integer(0) + earlier.integer(0);
}

ScoreStore::Standing SqliteScoreStore::standing(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Standing result;
    Statement count(*this, "SELECT COALESCE(SUM(players), 0) FROM best_counts");
    count.step();
    result.players = count.integer(0);
    // Without a best, rank and score stay 0 while the player total is still filled in.
    if (const std::optional<Best> b = best(id)) {
        result.score = b->score;
        result.rank = rankOf(*b);
    }
    return result;
}

std::vector<ScoreStore::Row> SqliteScoreStore::top(int64_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Row> rows;
    Statement select(*this,
                     "SELECT id, best FROM players WHERE best IS NOT NULL "
                     "ORDER BY best DESC, best_seq LIMIT ?1");
    select.bind(1, count);
    while (select.step()) {
        rows.push_back({static_cast<int64_t>(rows.size()) + 1, select.text(0), select.integer(1)});
    }
    return rows;
}

std::vector<ScoreStore::Row> SqliteScoreStore::around(const std::string& id, int64_t span) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::optional<Best> b = best(id);
    if (!b) {
        return {};
    }
    const int64_t rank = rankOf(*b);
    // Walk the board's index from the player's place both ways rather than counting from the top.
    Statement before(*this,
                     "SELECT id, best FROM players WHERE best IS NOT NULL AND "
                     "(best > ?1 OR (best = ?1 AND best_seq < ?2)) "
                     "ORDER BY best, best_seq DESC LIMIT ?3");
    // Rows come nearest first, so ranks count down from the player's: at rank 10 with span 2 they
    // are 9, then 8. The reverse below puts them in board order.
    before.bind(1, b->score).bind(2, b->seq).bind(3, span);
    std::vector<Row> rows;
    while (before.step()) {
        rows.push_back(
            {rank - static_cast<int64_t>(rows.size()) - 1, before.text(0), before.integer(1)});
    }
    std::reverse(rows.begin(), rows.end());
    rows.push_back({rank, id, b->score});
    Statement after(*this,
                    "SELECT id, best FROM players WHERE best IS NOT NULL AND "
                    "(best < ?1 OR (best = ?1 AND best_seq > ?2)) "
                    "ORDER BY best DESC, best_seq LIMIT ?3");
    after.bind(1, b->score).bind(2, b->seq).bind(3, span);
    for (int64_t next = rank + 1; after.step(); ++next) {
        rows.push_back({next, after.text(0), after.integer(1)});
    }
    return rows;
}

void SqliteScoreStore::importPlayers(const std::vector<Import>& players) {
    std::lock_guard<std::mutex> lock(m_mutex);
    exec("BEGIN IMMEDIATE");
    try {
        Statement log(*this, "INSERT INTO accepted (player, score, at) VALUES (?1, ?2, ?3)");
        // A plain INSERT, so an id already in the store fails and the whole batch is rolled back.
        Statement insert(*this,
                         "INSERT INTO players (id, token_hash, best, best_seq) "
                         "VALUES (?1, ?2, ?3, ?4)");
        const auto now = static_cast<int64_t>(std::time(nullptr));
        for (const Import& p : players) {
            log.reset();
            log.bind(1, p.id).bind(2, p.score).bind(3, now).step();
            insert.reset();
            insert.bind(1, p.id).bind(2, p.tokenHash).bind(3, p.score);
            // The log row just written supplies the sequence number, so equal scores rank in the
            // order given.
            insert.bind(4, sqlite3_last_insert_rowid(m_db)).step();
            countBest(p.score, 1);
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
