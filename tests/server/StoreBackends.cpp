/*
 * Gives a test a store of its own and can stage an outage of it. The kind "redis" starts a server
 * process, and any other kind gets a SQLite file in a new temporary folder. Later calls tell the
 * two apart by whether m_redis is set.
 */
#include "tests/server/StoreBackends.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"

StoreBackend::StoreBackend(const std::string& kind) : m_kind(kind) {
    if (kind == "redis") {
        m_redis = std::make_unique<RedisServerProcess>();
        m_store = std::make_unique<RedisScoreStore>("127.0.0.1", m_redis->port());
        return;
    }
    std::string pattern = std::filesystem::temp_directory_path().string() + "/kobeta-store-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    // mkdtemp has replaced the X's in place, so pattern now names the real folder.
    m_dir = pattern;
    m_store = std::make_unique<SqliteScoreStore>(m_dir + "/board.db");
}

StoreBackend::~StoreBackend() {
    // The outage ends first, then the store goes before the server it talks to, and the folder
    // last.
    makeReachable();
    m_store.reset();
    m_redis.reset();
    if (!m_dir.empty()) {
        std::filesystem::remove_all(m_dir);
    }
}

void StoreBackend::makeUnreachable() {
    if (m_redis) {
        m_redis->freeze();
        return;
    }
    // EXCLUSIVE takes the lock at once instead of at the first write, and m_locker holds it until
    // makeReachable().
    if (sqlite3_open((m_dir + "/board.db").c_str(), &m_locker) != SQLITE_OK ||
        sqlite3_exec(m_locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error("could not lock the board");
    }
}

void StoreBackend::makeReachable() {
    if (m_redis) {
        m_redis->thaw();
        return;
    }
    // Without an outage there is no locker, so the destructor can always call this.
    if (m_locker) {
        sqlite3_exec(m_locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_locker);
        m_locker = nullptr;
    }
}
