/*
 * Keeps the board, the token hashes and the submission counter under three Redis keys that share a
 * prefix. Each operation opens a Connection, which takes an idle context or dials a new one and on
 * destruction returns or closes it. Commands pass through append() and reply(), which turn
 * failures and error replies into StoreUnavailable. Several threads may call at once: m_mutex
 * guards the idle list, and a context belongs to one Connection at a time.
 */
#include "server/RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A store that does not answer within this long counts as unreachable.
constexpr int kTimeoutMs = 1000;
// The low bits of a packed score hold the sequence number counted down from their top.
constexpr int kSeqBits = 32;
constexpr int64_t kSeqMask = (int64_t{1} << kSeqBits) - 1;
// Commands sent before reading their replies when importing.
constexpr size_t kImportBatch = 1000;

// Counters and ranks come as integers, but sorted-set scores may come as text, possibly with an
// exponent such as 1e+17, which strtod reads in full. Anything else, nil included, gives 0, so a
// caller that must tell a missing value from zero has to check the type itself.
int64_t toInteger(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_INTEGER) {
        return reply->integer;
    }
    if (reply->type == REDIS_REPLY_STRING) {
        return static_cast<int64_t>(std::strtod(reply->str, nullptr));
    }
    return 0;
}

}  // namespace

// One reply, freed when it goes.
class RedisScoreStore::Reply {
public:
    explicit Reply(redisReply* reply) : m_reply(reply) {}
    ~Reply() {
        if (m_reply) {
            freeReplyObject(m_reply);
        }
    }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    const redisReply* operator->() const { return m_reply; }
    const redisReply* get() const { return m_reply; }

private:
    redisReply* m_reply;
};

// A pooled connection for one request: back to the pool when done, closed when it failed.
class RedisScoreStore::Connection {
public:
    explicit Connection(RedisScoreStore& store) : m_store(store), m_context(store.acquire()) {}
    ~Connection() {
        // A connection left with replies unread would hand them to the next request.
        if (m_context && m_pending == 0) {
            m_store.release(m_context);
        } else if (m_context) {
            redisFree(m_context);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Queues a command (arguments passed whole, never parsed from text).
    void append(const std::vector<std::string>& args) {
        // The pointers refer to args and are needed just for this call, because hiredis formats
        // the command into its own output buffer. Explicit lengths let an argument hold spaces or
        // zero bytes.
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        if (redisAppendCommandArgv(m_context, static_cast<int>(argv.size()), argv.data(),
                                   lengths.data()) != REDIS_OK) {
            broken();
        }
        ++m_pending;
    }
    std::unique_ptr<Reply> reply() {
        void* raw = nullptr;
        if (redisGetReply(m_context, &raw) != REDIS_OK || raw == nullptr) {
            broken();
        }
        // Counted down before the error check, because an error reply has still been read. A
        // single failed command therefore leaves the connection fit for the pool, while one in
        // mid-pipeline leaves others pending and gets it closed.
        --m_pending;
        auto r = std::make_unique<Reply>(static_cast<redisReply*>(raw));
        if (r->get()->type == REDIS_REPLY_ERROR) {
            throw StoreUnavailable(std::string("redis: ") + r->get()->str);
        }
        return r;
    }
    // Call it with nothing pending; otherwise reply() would return the answer to an earlier
    // command.
    std::unique_ptr<Reply> command(const std::vector<std::string>& args) {
        append(args);
        return reply();
    }

private:
    // The message is copied before the context that holds it is freed, and the null pointer keeps
    // the destructor from freeing it again.
    [[noreturn]] void broken() {
        const std::string message = m_context->errstr;
        redisFree(m_context);
        m_context = nullptr;
        throw StoreUnavailable("redis: " + message);
    }

    RedisScoreStore& m_store;
    redisContext* m_context;
    int m_pending = 0;
};

RedisScoreStore::RedisScoreStore(std::string host, int port, std::string prefix)
    : m_host(std::move(host)),
      m_port(port),
      m_board(prefix + "board"),
      m_tokens(prefix + "tokens"),
      m_seq(prefix + "seq") {}

RedisScoreStore::~RedisScoreStore() {
    for (redisContext* c : m_idle) {
        redisFree(c);
    }
}

// The lock covers just the pop, so a slow connect does not hold up threads that could use an idle
// connection.
redisContext* RedisScoreStore::acquire() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_idle.empty()) {
            redisContext* c = m_idle.back();
            m_idle.pop_back();
            return c;
        }
    }
    // Splits milliseconds into seconds and microseconds: 1500 would give 1 s and 500000 µs.
    const timeval timeout{kTimeoutMs / 1000, (kTimeoutMs % 1000) * 1000};
    redisContext* c = redisConnectWithTimeout(m_host.c_str(), m_port, timeout);
    if (c == nullptr || c->err) {
        const std::string message = c ? c->errstr : "out of memory";
        redisFree(c);
        throw StoreUnavailable("redis " + m_host + ":" + std::to_string(m_port) + ": " + message);
    }
    redisSetTimeout(c, timeout);
    return c;
}

void RedisScoreStore::release(redisContext* context) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_idle.push_back(context);
}

// Score 5 with seq 1 packs to 25769803774 and with seq 2 to 25769803773, so the earlier one ranks
// higher, and both decode to 5.
int64_t RedisScoreStore::encode(int64_t score, int64_t seq) {
    return (score << kSeqBits) | (kSeqMask - (seq & kSeqMask));
}

int64_t RedisScoreStore::decode(int64_t packed) {
    return packed >> kSeqBits;
}

void RedisScoreStore::addPlayer(const std::string& id, const std::string& tokenHash) {
    Connection c(*this);
    // HSETNX leaves an existing hash alone, so adding the same id again cannot replace its token.
    c.command({"HSETNX", m_tokens, id, tokenHash});
}

std::optional<std::string> RedisScoreStore::tokenHash(const std::string& id) {
    Connection c(*this);
    const auto r = c.command({"HGET", m_tokens, id});
    if ((*r)->type != REDIS_REPLY_STRING) {
        return std::nullopt;
    }
    return std::string((*r)->str, (*r)->len);
}

void RedisScoreStore::submit(const std::string& id, int64_t score) {
    Connection c(*this);
    // INCR is atomic, so instances sharing the store draw distinct numbers. A submission that does
    // not beat the player's best uses one up too.
    const int64_t seq = toInteger(c.command({"INCR", m_seq})->get());
    c.command({"ZADD", m_board, "GT", std::to_string(encode(score, seq)), id});
}

ScoreStore::Standing RedisScoreStore::standing(const std::string& id) {
    Connection c(*this);
    // The three commands travel together to save round trips, and their replies must be read in
    // this same order.
    c.append({"ZCARD", m_board});
    c.append({"ZSCORE", m_board, id});
    c.append({"ZREVRANK", m_board, id});
    Standing result;
    result.players = toInteger(c.reply()->get());
    const auto score = c.reply();
    const auto rank = c.reply();
    // A player not on the board has a nil rank; the score and rank then keep their defaults, while
    // the player count is still filled in. Redis ranks from 0, hence the added 1.
    if ((*rank)->type == REDIS_REPLY_INTEGER) {
        result.score = decode(toInteger(score->get()));
        result.rank = (*rank)->integer + 1;
    }
    return result;
}

std::vector<ScoreStore::Row> RedisScoreStore::rangeRows(Connection& c, int64_t start,
                                                        int64_t stop) {
    const auto r = c.command(
        {"ZREVRANGE", m_board, std::to_string(start), std::to_string(stop), "WITHSCORES"});
    std::vector<Row> rows;
    if ((*r)->type != REDIS_REPLY_ARRAY) {
        return rows;
    }
    // The reply is flat, with member and score in turn, so i / 2 is the row's offset: with start
    // 5, i = 2 gives rank 7.
    for (size_t i = 0; i + 1 < (*r)->elements; i += 2) {
        const redisReply* member = (*r)->element[i];
        rows.push_back({start + static_cast<int64_t>(i / 2) + 1,
                        std::string(member->str, member->len),
                        decode(toInteger((*r)->element[i + 1]))});
    }
    return rows;
}

std::vector<ScoreStore::Row> RedisScoreStore::top(int64_t count) {
    Connection c(*this);
    // A count of 0 would make the stop index -1, which Redis takes as the last member, returning
    // the whole board.
    return count > 0 ? rangeRows(c, 0, count - 1) : std::vector<Row>{};
}

std::vector<ScoreStore::Row> RedisScoreStore::around(const std::string& id, int64_t span) {
    Connection c(*this);
    const auto rank = c.command({"ZREVRANK", m_board, id});
    if ((*rank)->type != REDIS_REPLY_INTEGER) {
        return {};
    }
    const int64_t at = (*rank)->integer;
    // A negative start would count from the board's end, so it is held at 0: index 2 with span 5
    // asks for 0 to 7. Redis itself trims a stop past the end.
    return rangeRows(c, std::max<int64_t>(0, at - span), at + span);
}

void RedisScoreStore::importPlayers(const std::vector<Import>& players) {
    Connection c(*this);
    // Reserves a block of numbers in one step, so submissions arriving meanwhile get later ones.
    // If 50 players bring the counter to 150, they take 101 to 150, and ties rank in list order.
    const int64_t last =
        toInteger(c.command({"INCRBY", m_seq, std::to_string(players.size())})->get());
    int64_t seq = last - static_cast<int64_t>(players.size());
    for (size_t start = 0; start < players.size(); start += kImportBatch) {
        const size_t end = std::min(players.size(), start + kImportBatch);
        for (size_t i = start; i < end; ++i) {
            c.append({"HSET", m_tokens, players[i].id, players[i].tokenHash});
            c.append({"ZADD", m_board, "GT", std::to_string(encode(players[i].score, ++seq)),
                      players[i].id});
        }
        // Two replies per player, matching the two commands queued above. An error throws here and
        // ends the import, with the batches already sent left in place.
        for (size_t i = start; i < end; ++i) {
            c.reply();
            c.reply();
        }
    }
}
