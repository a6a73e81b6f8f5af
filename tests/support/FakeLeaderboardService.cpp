/*
 * Runs a small HTTP server on the local machine that answers the leaderboard calls with canned
 * data and remembers what it was asked. start binds a port and hands the blocking accept loop to
 * m_thread. The handlers set up in route then run on httplib's threads while the test reads the
 * results through the getters, so m_mutex guards the counters, the player and the submissions.
 * These live in this object and not in the server, which is how they outlast a stop and a new
 * start.
 */
#include "tests/support/FakeLeaderboardService.h"

#include <httplib.h>

#include <chrono>

namespace {
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";
// Fixed: one player is all these tests register.
constexpr const char* kPlayerId = "0123456789abcdef0123456789abcdef";
constexpr const char* kToken = "feedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedface";

void error(httplib::Response& res, int status, const char* message) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", message}}.dump(), kJson);
}
}  // namespace

FakeLeaderboardService::FakeLeaderboardService() = default;

// Destroying a std::thread that is still joinable ends the program, so the loop is stopped and
// joined first.
FakeLeaderboardService::~FakeLeaderboardService() {
    stop();
}

void FakeLeaderboardService::route(httplib::Server& server) {
    // Each start builds a new server, so the handlers are registered again each time. They capture
    // this, so the server must be gone before the members they use.
    server.Post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A second registration hands out the same id and token again; just the count grows.
        ++m_registrations;
        m_playerId = kPlayerId;
        m_token = kToken;
        res.status = 201;
        res.set_content(nlohmann::json{{"id", m_playerId}, {"token", m_token}}.dump(), kJson);
    });
    server.Post("/v1/scores", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, unreadable text parses to a discarded value, which is not an
        // object, so the check below answers 400.
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body["score"].is_number_integer() ||
            !body["seed"].is_number_unsigned() || !body["replay"].is_string() ||
            !body["settings"].is_object() || !body["version"].is_string() ||
            !body["player"].is_string()) {
            error(res, 400, "bad submission");
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string authorization = req.get_header_value("Authorization");
        if (body["player"] != m_playerId || authorization != "Bearer " + m_token) {
            error(res, 401, "unknown player or wrong token");
            return;
        }
        // Refused submissions have returned before this point, so the list holds the accepted ones
        // in order of arrival.
        m_submissions.push_back({authorization, body});
        res.set_content(nlohmann::json{{"accepted", true},
                                       {"score", body["score"]},
                                       {"rank", kRank},
                                       {"best", body["score"]},
                                       {"reason", ""}}
                            .dump(),
                        kJson);
    });
    server.Get("/v1/rank", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_rankQueries;
        // The fixed rank needs the registered id and at least one accepted submission; otherwise
        // the rank is 0.
        const bool known = req.get_param_value("player") == m_playerId && !m_submissions.empty();
        res.set_content(
            nlohmann::json{{"rank", known ? kRank : 0}, {"score", 0}, {"players", 5}}.dump(),
            kJson);
    });
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!doctype html><title>ranking</title>", "text/html");
    });
}

bool FakeLeaderboardService::start() {
    stop();
    m_server = std::make_unique<httplib::Server>();
    route(*m_server);
    // Port 0 means that no start has bound one yet: the system picks a free port, which is kept so
    // that url() stays the same after a restart.
    if (m_port == 0) {
        m_port = m_server->bind_to_any_port(kHost);
        if (m_port <= 0) {
            m_port = 0;
            return false;
        }
    } else if (!m_server->bind_to_port(kHost, m_port)) {
        return false;
    }
    // Bound is listening already: connections wait in the backlog until the loop takes them.
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    return true;
}

void FakeLeaderboardService::stop() {
    if (m_server) {
        // A stop before the loop runs would be missed, and the loop would never end.
        for (int i = 0; i < 2000 && !m_server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_server->stop();
    }
    // The thread uses the server through a raw pointer, so it must be joined before the server is
    // freed.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_server.reset();
}

std::string FakeLeaderboardService::url() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(m_port);
}

int FakeLeaderboardService::getRegistrations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}
int FakeLeaderboardService::getRankQueries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rankQueries;
}
// Returns a copy made under the lock, so the caller can go through it while handlers add more.
std::vector<FakeLeaderboardService::Submission> FakeLeaderboardService::getSubmissions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_submissions;
}
std::string FakeLeaderboardService::getToken() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token;
}
std::string FakeLeaderboardService::getPlayerId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playerId;
}
