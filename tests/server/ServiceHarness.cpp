/*
 * Runs a real leaderboard service on a background thread and lets a test talk to it over HTTP on
 * loopback. The store backend and the verifier are built first because the service is constructed
 * from both, and the header's member order keeps it so. The constructor binds, starts the thread
 * and then points the client at the bound port; the destructor ends the thread before any member
 * goes away.
 */
#include "tests/server/ServiceHarness.h"

#include <stdexcept>

namespace {

// The client must outwait a verification under the sanitizers.
constexpr int kClientTimeoutSeconds = 120;

}  // namespace

LeaderboardService::Config ServiceHarness::quietConfig() {
    LeaderboardService::Config c;
    // Port 0 asks the system for a free port, so the real number is known only after bind().
    c.port = 0;
    c.writesPerSecond = 1e6;
    c.writeBurst = 1e6;
    c.readsPerSecond = 1e6;
    c.readBurst = 1e6;
    c.log = false;
    return c;
}

ReplayVerifier::Config ServiceHarness::verifierConfig() {
    ReplayVerifier::Config c;
    c.gameExe = KOBETA_EXE;
    c.workers = 2;
    // Keep this below kClientTimeoutSeconds (100 against 120), or the client may give up before
    // the answer comes.
    c.wallSeconds = 100.0;
    return c;
}

ServiceHarness::ServiceHarness(const std::string& backend, LeaderboardService::Config config,
                               ReplayVerifier::Config verifier)
    : m_backend(backend),
      m_verifier(std::move(verifier)),
      m_service(std::make_unique<LeaderboardService>(config, m_backend.store(), m_verifier)) {
    // Binding here rather than on the thread settles the port before the client reads it, and a
    // throw leaves no running thread behind.
    if (!m_service->bind()) {
        throw std::runtime_error("the service could not bind");
    }
    m_thread = std::thread([this] { m_service->run(); });
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_service->port());
    m_client->set_read_timeout(kClientTimeoutSeconds, 0);
}

ServiceHarness::~ServiceHarness() {
    // join() waits for run() to return, so stop() has to come first.
    m_service->stop();
    m_thread.join();
}

ServiceHarness::Player ServiceHarness::registerPlayer() {
    const httplib::Result r = m_client->Post("/v1/players", "", "application/json");
    if (!r || r->status != 201) {
        throw std::runtime_error("registration failed");
    }
    const nlohmann::json j = nlohmann::json::parse(r->body);
    return {j.at("id").get<std::string>(), j.at("token").get<std::string>()};
}

nlohmann::json ServiceHarness::body(const Player& p, uint32_t seed, int64_t score,
                                    const std::string& replay) {
    return {{"player", p.id}, {"version", KOBETA_GAME_VERSION},       {"seed", seed},
            {"score", score}, {"settings", nlohmann::json::object()}, {"replay", replay}};
}

httplib::Result ServiceHarness::submit(const std::string& token, const std::string& body) {
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    return m_client->Post("/v1/scores", headers, body, "application/json");
}

// Gives a null value when no response arrived and a discarded one when the body is not JSON; the
// status is not checked, so error bodies come back too.
nlohmann::json ServiceHarness::get(const std::string& path) {
    const httplib::Result r = m_client->Get(path.c_str());
    if (!r) {
        return nullptr;
    }
    return nlohmann::json::parse(r->body, nullptr, false);
}
