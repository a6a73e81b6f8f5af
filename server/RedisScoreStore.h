#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

struct redisContext;
struct redisReply;

// The shared store for many service instances: one Redis sorted set is the board. A member's
// score packs the game score above the submission's sequence number, counted down, so that
// ZADD GT raises a best only when it is higher and equal game scores rank the earlier
// submission first. Token hashes live in one hash. Connections are pooled, one per request in
// flight; a broken one is dropped and the request answered as unavailable.
class RedisScoreStore : public ScoreStore {
public:
    RedisScoreStore(std::string host, int port, std::string prefix = "kobeta:");
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    void addPlayer(const std::string& id, const std::string& tokenHash) override;
    std::optional<std::string> tokenHash(const std::string& id) override;
    void submit(const std::string& id, int64_t score) override;
    Standing standing(const std::string& id) override;
    std::vector<Row> top(int64_t count) override;
    std::vector<Row> around(const std::string& id, int64_t span) override;
    void importPlayers(const std::vector<Import>& players) override;

    static int64_t encode(int64_t score, int64_t seq);
    static int64_t decode(int64_t packed);

private:
    class Connection;
    class Reply;

    redisContext* acquire();
    void release(redisContext* context);
    std::vector<Row> rangeRows(Connection& c, int64_t start, int64_t stop);

    std::string m_host;
    int m_port;
    std::string m_board;
    std::string m_tokens;
    std::string m_seq;
    std::mutex m_mutex;
    std::vector<redisContext*> m_idle;
};
