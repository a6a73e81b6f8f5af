/*
 * Serves the leaderboard over HTTP: it issues player tokens, checks submitted games by replaying
 * them, and reads rankings back as JSON or HTML. Requests to the API and the page enter through
 * `guarded`, which applies CORS and a per-address rate limit before calling the handler and turns
 * a store or verifier outage into a 503. Handlers write their own error reply and return early.
 * `bind` must succeed before `run`, which blocks until `stop` is called, normally from another
 * thread.
 */
#include "server/LeaderboardService.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/MachinePlayJudge.h"
#include "server/RankingPage.h"
#include "server/Replay.h"
#include "server/Submission.h"
#include "server/Tokens.h"

namespace {

constexpr const char* kJson = "application/json";
constexpr time_t kKeepAliveSeconds = 2;
constexpr time_t kReadTimeoutSeconds = 5;
// Connections the kernel holds for the service before it accepts them (the kernel caps it at
// net.core.somaxconn). The HTTP library listens with 5: a burst of a few dozen submissions (a
// connection each, as games send them) overflowed it, and each connection that overflowed
// waited a second or more for the kernel to retry it.
constexpr int kListenBacklog = 1024;
// What each kind of "not now" tells the client to wait, in seconds.
constexpr const char* kRetryRateLimited = "1";
constexpr const char* kRetryStore = "5";
constexpr const char* kRetryBusy = "2";

void answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

void error(httplib::Response& res, int status, const std::string& message) {
    answer(res, status, {{"error", message}});
}

// On a bad id the 400 is already written when this returns false, so the caller only has to
// return. A missing parameter reads as an empty string and fails the same check. The length is
// doubled because each byte takes two hex digits.
bool playerParam(const httplib::Request& req, const char* name, std::string& id,
                 httplib::Response& res) {
    id = req.get_param_value(name);
    if (!Tokens::isHex(id, 2 * Tokens::kIdBytes)) {
        error(res, 400, std::string("\"") + name + "\" must be a player id (32 hex digits)");
        return false;
    }
    return true;
}

// Meant for outcomes other than Finished: whatever is not Budget is reported as "unfinished".
const char* reasonOf(ReplayVerifier::Outcome outcome) {
    return outcome == ReplayVerifier::Outcome::Budget ? "budget" : "unfinished";
}

}  // namespace

// `m_config` is declared before the limiters in the class, so it is already filled when they read
// their rates from it. Keep that order: members are initialised in declaration order, not in the
// order of this list.
LeaderboardService::LeaderboardService(Config config, ScoreStore& store, ReplayVerifier& verifier)
    : m_config(std::move(config)),
      m_store(store),
      m_verifier(verifier),
      m_writes(m_config.writesPerSecond, m_config.writeBurst),
      m_reads(m_config.readsPerSecond, m_config.readBurst) {
    const size_t threads = static_cast<size_t>(std::max(1, m_config.threads));
    // The library takes ownership of the pool it gets here. `threads` is captured by value because
    // the callback runs later, when listening starts.
    m_server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_server.set_payload_max_length(kMaxBody);
    // An idle or slow connection holds a request thread: it gets little time.
    m_server.set_keep_alive_timeout(kKeepAliveSeconds);
    m_server.set_read_timeout(kReadTimeoutSeconds, 0);
    // Setting this callback replaces the library's own, so the defaults are applied by hand first.
    // It also is the only place the raw socket can be picked up for the longer backlog set in
    // `bind`.
    m_server.set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        m_listenSocket = sock;
    });
    routes();
}

LeaderboardService::~LeaderboardService() {
    stop();
}

bool LeaderboardService::bind() {
    bool bound = false;
    // With port 0 the system chooses, and `port()` gives the real number only after this call. A
    // failed bind to any port yields a value that is not positive.
    if (m_config.port == 0) {
        m_port = m_server.bind_to_any_port(m_config.host);
        bound = m_port > 0;
    } else {
        m_port = m_config.port;
        bound = m_server.bind_to_port(m_config.host, m_config.port);
    }
    // Listening again on the bound socket only makes its queue longer.
    if (bound && m_listenSocket >= 0) {
        ::listen(m_listenSocket, kListenBacklog);
    }
    return bound;
}

void LeaderboardService::run() {
    m_server.listen_after_bind();
}

void LeaderboardService::stop() {
    m_server.stop();
}

void LeaderboardService::note(const std::string& line) const {
    if (m_config.log) {
        std::fprintf(stderr, "kobeta-leaderboard: %s\n", line.c_str());
    }
}

void LeaderboardService::routes() {
    using Self = LeaderboardService;
    // Wraps a member function as a library handler. The flag picks the budget: true draws on the
    // write limiter, false on the read limiter.
    const auto route = [this](bool write,
                              void (Self::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, write, handler](const httplib::Request& req, httplib::Response& res) {
            guarded(req, res, write, handler);
        };
    };
    m_server.Post("/v1/players", route(true, &Self::registerPlayer));
    m_server.Post("/v1/scores", route(true, &Self::submitScore));
    m_server.Get("/v1/rank", route(false, &Self::rank));
    m_server.Get("/v1/top", route(false, &Self::topRows));
    m_server.Get("/", route(false, &Self::page));
    // Browsers send this preflight before a cross-origin request with an Authorization header or a
    // JSON body. It is answered outside `guarded`, so it costs no token from either limiter.
    m_server.Options(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        allowOrigin(req, res);
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.status = 204;
    });
    // Errors the library answers itself (an unknown path, a body over the cap, a request it could
    // not read) get a JSON body like every other error.
    m_server.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& req, httplib::Response& res) {
            // The library also calls this for error statuses set by our own handlers. Those
            // already have a body, which must not be overwritten by the generic message.
            if (!res.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            allowOrigin(req, res);
            const std::string message =
                res.status == 413   ? "the body is over " + std::to_string(kMaxBody / 1024) + " KB"
                : res.status == 404 ? "no such resource"
                                    : "bad request";
            error(res, res.status, message);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Catches what `guarded` lets through, such as a failure to create the verifier's temporary
    // folder. The client gets no detail of the exception.
    m_server.set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            allowOrigin(req, res);
            error(res, 500, "internal error");
        });
}

// The origin must match a configured entry exactly, and is echoed back instead of a wildcard.
// Since the reply then depends on the request's origin, `Vary` stops a cache from giving one
// origin's copy to another.
void LeaderboardService::allowOrigin(const httplib::Request& req, httplib::Response& res) const {
    const std::string origin = req.get_header_value("Origin");
    if (!origin.empty() && std::find(m_config.allowOrigins.begin(), m_config.allowOrigins.end(),
                                     origin) != m_config.allowOrigins.end()) {
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
    }
}

void LeaderboardService::guarded(const httplib::Request& req, httplib::Response& res, bool write,
                                 void (LeaderboardService::*handler)(const httplib::Request&,
                                                                     httplib::Response&)) {
    // Set before the limiter so that a browser page can also read the 429 and 503 replies.
    allowOrigin(req, res);
    RateLimiter& limiter = write ? m_writes : m_reads;
    if (!limiter.allow(req.remote_addr)) {
        res.set_header("Retry-After", kRetryRateLimited);
        error(res, 429, "too many requests from this address; try again shortly");
        return;
    }
    // Only the two temporary failures are turned into a 503 with a retry time; other exceptions go
    // on to the library's exception handler.
    try {
        (this->*handler)(req, res);
    } catch (const StoreUnavailable& e) {
        note(std::string("store unavailable: ") + e.what());
        res.set_header("Retry-After", kRetryStore);
        error(res, 503, "the score store is unreachable; nothing was changed, try again later");
    } catch (const VerifierBusy&) {
        res.set_header("Retry-After", kRetryBusy);
        error(res, 503, "every verifier is busy; try again shortly");
    }
}

// The token appears in clear only in this reply. The store receives its hash, so a lost token
// cannot be recovered from there.
void LeaderboardService::registerPlayer(const httplib::Request&, httplib::Response& res) {
    const std::string id = Tokens::randomHex(Tokens::kIdBytes);
    const std::string token = Tokens::randomHex(Tokens::kTokenBytes);
    m_store.addPlayer(id, Tokens::sha256Hex(token));
    answer(res, 201, {{"id", id}, {"token", token}});
}

// Checks run from cheap to costly: header shape, body, stored token, replay text, and last the
// replay itself, which ties up a verifier. A malformed or unauthorised request gets a 4xx, while a
// well-formed game that is refused gets a 200 with a reason.
void LeaderboardService::submitScore(const httplib::Request& req, httplib::Response& res) {
    const std::string auth = req.get_header_value("Authorization");
    const std::string bearer = "Bearer ";
    // `rfind` with position 0 is a prefix test. Without the exact prefix the token is empty and
    // fails the check below.
    const std::string token = auth.rfind(bearer, 0) == 0 ? auth.substr(bearer.size()) : "";
    if (!Tokens::isHex(token, 2 * Tokens::kTokenBytes)) {
        error(res, 401, "an 'Authorization: Bearer <token>' header is required");
        return;
    }
    Submission s;
    std::string why;
    if (!s.parse(req.body, why)) {
        error(res, 400, why);
        return;
    }
    const std::optional<std::string> stored = m_store.tokenHash(s.player);
    if (!stored) {
        error(res, 401, "unknown player");
        return;
    }
    // The comparison takes the same time wherever the hashes differ, so timing does not reveal how
    // much of a guess matched.
    if (!Tokens::constantTimeEquals(*stored, Tokens::sha256Hex(token))) {
        error(res, 401, "the token is not this player's");
        return;
    }
    Replay replay;
    if (!replay.parse(s.replay, why)) {
        error(res, 400, why);
        return;
    }
    // An empty `reason` means accepted from here on, so each refusing branch must set it.
    // `verified` stays 0 for a refused game.
    std::string reason;
    int64_t verified = 0;
    // Another game version may play the same touches differently, so its replay would prove
    // nothing.
    if (s.version != m_config.gameVersion) {
        reason = "version";
    } else if (MachinePlayJudge::isMachine(MachinePlayJudge::measure(replay))) {
        reason = "machine";
    } else {
        // This blocks the request thread until the run ends. If it throws VerifierBusy, nothing
        // has been stored and the client can send the same game again.
        const ReplayVerifier::Result r = m_verifier.verify(s.seed, s.settings, replay);
        if (r.outcome != ReplayVerifier::Outcome::Finished) {
            reason = reasonOf(r.outcome);
        } else if (r.score != s.score) {
            reason = "mismatch";
        } else {
            // The stored score is the one the replay produced, which at this point equals the
            // claimed one.
            verified = r.score;
            m_store.submit(s.player, verified);
        }
    }
    // Read after the submit so that an accepted game is already counted. For a refused game it
    // gives the player's existing standing.
    const ScoreStore::Standing standing = m_store.standing(s.player);
    note("score " + std::to_string(s.score) + " of " + s.player +
         (reason.empty() ? " accepted" : " refused: " + reason));
    answer(res, 200,
           {{"accepted", reason.empty()},
            {"score", verified},
            {"rank", standing.rank},
            {"best", standing.score},
            {"reason", reason}});
}

void LeaderboardService::rank(const httplib::Request& req, httplib::Response& res) {
    std::string id;
    if (!playerParam(req, "player", id, res)) {
        return;
    }
    const ScoreStore::Standing s = m_store.standing(id);
    answer(res, 200, {{"rank", s.rank}, {"score", s.score}, {"players", s.players}});
}

void LeaderboardService::topRows(const httplib::Request& req, httplib::Response& res) {
    int limit = kDefaultLimit;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        // At most three digits are let through, so `stoi` can neither throw nor overflow. Text
        // such as "", "-5" or "1000" becomes 0 and is refused by the range check.
        const bool digits =
            !text.empty() && text.size() <= 3 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        limit = digits ? std::stoi(text) : 0;
        if (limit < 1 || limit > kMaxLimit) {
            error(res, 400, "\"limit\" must be an integer from 1 to " + std::to_string(kMaxLimit));
            return;
        }
    }
    std::vector<ScoreStore::Row> rows;
    if (req.has_param("around")) {
        std::string id;
        if (!playerParam(req, "around", id, res)) {
            return;
        }
        // Half the limit goes to either side, plus the player's own row: a limit of 10 asks for 5
        // each way, which can give 11 rows, and the trim below drops the last.
        rows = m_store.around(id, limit / 2);
        if (rows.size() > static_cast<size_t>(limit)) {
            rows.resize(static_cast<size_t>(limit));
        }
    } else {
        rows = m_store.top(limit);
    }
    // Made an array explicitly so that an empty board is sent as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreStore::Row& r : rows) {
        list.push_back({{"rank", r.rank}, {"player", r.player}, {"score", r.score}});
    }
    answer(res, 200, {{"rows", list}});
}

// Without a `player` parameter the id stays empty and the page has no rows around a player. An
// invalid id gets the JSON 400, not an HTML page.
void LeaderboardService::page(const httplib::Request& req, httplib::Response& res) {
    std::string player;
    std::vector<ScoreStore::Row> around;
    if (req.has_param("player")) {
        if (!playerParam(req, "player", player, res)) {
            return;
        }
        around = m_store.around(player, kPageSpan);
    }
    // Only the total number of players is used from this, so it is called even when no player was
    // named.
    const ScoreStore::Standing standing = m_store.standing(player);
    // The game asks for its own language; a browser says which it prefers.
    const std::string lang = req.has_param("lang") ? req.get_param_value("lang")
                                                   : req.get_header_value("Accept-Language");
    // Only the start of the text counts: "ja-JP,en;q=0.8" gives Japanese, while "en,ja;q=0.9"
    // gives English even though Japanese is listed.
    const bool japanese = lang.rfind("ja", 0) == 0;
    res.set_content(
        RankingPage::render(m_store.top(kMaxLimit), around, player, standing.players, japanese),
        "text/html; charset=utf-8");
}
