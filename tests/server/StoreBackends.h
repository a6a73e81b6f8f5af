#pragma once

#include <memory>
#include <string>

#include "server/ScoreStore.h"
#include "tests/server/RedisServerProcess.h"

// One score store of either kind for a test, on a fresh file or a fresh redis-server, with a
// way to make it unreachable for a while and bring it back with its data.
class StoreBackend {
public:
    explicit StoreBackend(const std::string& kind);
    ~StoreBackend();

    ScoreStore& store() { return *m_store; }
    // SQLite: another connection holds the write lock; Redis: the server is frozen.
    void makeUnreachable();
    void makeReachable();

    static std::string name(const std::string& kind) { return kind; }

private:
    std::string m_kind;
    std::string m_dir;
    std::unique_ptr<RedisServerProcess> m_redis;
    std::unique_ptr<ScoreStore> m_store;
    struct sqlite3* m_locker = nullptr;
};
