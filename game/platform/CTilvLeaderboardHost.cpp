/*
 * Sends recorded games to the ranking service and keeps the last rank it reported. Host calls
 * enter through the bridge; sendRanking puts a submission at the back of a queue in the saved
 * data, and pump takes the next step: register the player if needed, otherwise send the front
 * entry. Each answer clears its busy flag and, when progress is possible, calls pump again, so the
 * queue drains one request at a time. configure has to come before start, because without a
 * service address pump does nothing.
 */
#include "game/platform/CTilvLeaderboardHost.h"

#include <cctype>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/platform/CTilvLeaderboardToken.h"
#include "game/platform/CTilvScoreSubmission.h"
#include "game/settings/CTilvSaveData.h"

namespace {

constexpr const char* kActivity = CTilvHostBridge::kActivityClass;
constexpr std::size_t kPlayerIdDigits = 32;
constexpr std::size_t kTokenDigits = 64;
constexpr int kStatusUnauthorised = 401;
constexpr int kStatusTooLarge = 413;
constexpr int kStatusBadRequest = 400;
// The service answers a submission only once it has replayed the game, which may wait behind
// other players' games: an answer given up on early would leave a verified score looking unsent
// (no rank shown, the game sent again at the next start).
constexpr int kSubmitTimeoutMs = 60000;

// Demands the exact length as well as hex digits, so an id that passes can go into a URL without
// escaping. The loop variable is unsigned char because isxdigit is undefined for negative values.
bool isHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits) {
        return false;
    }
    for (unsigned char c : text) {
        if (!std::isxdigit(c)) {
            return false;
        }
    }
    return true;
}

// The last argument turns exceptions off: a body that is not JSON gives a discarded value, which
// fails the callers' is_object test.
nlohmann::json parse(const eng::HttpResponse& response) {
    return nlohmann::json::parse(response.getBody(), nullptr, false);
}

// The request paths begin with a slash of their own, so one left here would be doubled.
std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

void send(const std::string& url, eng::HttpRequest::Method method, std::string data,
          std::vector<std::string> headers, eng::HttpRequest::ResponseCallback callback,
          int totalTimeoutMs = 0) {
    eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setMethod(method);
    request->setRequestData(std::move(data));
    request->setHeaders(std::move(headers));
    request->setResponseCallback(std::move(callback));
    request->setTotalTimeoutMs(totalTimeoutMs);
    eng::HttpClient::getShared().send(request.get());
}

}  // namespace

CTilvLeaderboardHost& CTilvLeaderboardHost::GetInstance() {
    static CTilvLeaderboardHost host;
    return host;
}

CTilvLeaderboardHost::CTilvLeaderboardHost()
    : m_token(std::make_unique<CTilvLeaderboardToken>(kDefaultTokenFile)) {}
CTilvLeaderboardHost::~CTilvLeaderboardHost() = default;

// Resets the members only; the player id and the queue stay in the saved data.
void CTilvLeaderboardHost::resetForTests() {
    m_serviceUrl.clear();
    m_token = std::make_unique<CTilvLeaderboardToken>(kDefaultTokenFile);
    m_rank = 0;
    m_generation = 0;
    m_registering = false;
    m_submitting = false;
    m_renewedToken = false;
}

void CTilvLeaderboardHost::configure(const std::string& serviceUrl, const std::string& tokenPath) {
    configure(serviceUrl, std::make_unique<CTilvLeaderboardToken>(tokenPath));
}

void CTilvLeaderboardHost::configure(const std::string& serviceUrl,
                                     std::unique_ptr<CTilvLeaderboardTokenStore> token) {
    m_serviceUrl = withoutTrailingSlash(serviceUrl);
    m_token = std::move(token);
}

void CTilvLeaderboardHost::start() {
    registerMethods();
    pump();
}

void CTilvLeaderboardHost::registerMethods() {
    auto& bridge = CTilvHostBridge::GetInstance();
    // Adapts an action without a result to the bridge's Method type by returning an empty Value.
    // The action is captured by copy, since the registered method outlives this function. The
    // std::get<int> in sendRanking relies on the bridge finding it only under "(I)V".
    const auto none = [](auto&& action) {
        return [action](const CTilvHostBridge::Args& args) {
            action(args);
            return CTilvHostBridge::Value();
        };
    };
    bridge.registerMethod(kActivity, "sendRanking", "(I)V",
                          none([this](const auto& args) { sendRanking(std::get<int>(args[0])); }));
    bridge.registerMethod(kActivity, "checkRank", "()V",
                          none([this](const auto&) { checkRank(); }));
    // Answers at once from the stored rank and asks the service nothing; checkRank is what
    // refreshes it, on a later frame.
    bridge.registerMethod(kActivity, "getRank", "()I", [this](const CTilvHostBridge::Args&) {
        return CTilvHostBridge::Value(getRank());
    });
    bridge.registerMethod(kActivity, "resetRank", "()V",
                          none([this](const auto&) { resetRank(); }));
    bridge.registerMethod(kActivity, "presentRanking", "()V",
                          none([this](const auto&) { presentRanking(); }));
}

// Both halves are needed: the id names the player in a request and the token authorises it. If
// either is missing, pump registers again.
bool CTilvLeaderboardHost::isRegistered() const {
    return isHex(CTilvSaveData::GetInstance().getLeaderboardPlayerId(), kPlayerIdDigits) &&
           !m_token->load().empty();
}

void CTilvLeaderboardHost::sendRanking(int score) {
    const auto& game = CTilvReplayRecorder::GetInstance().getLastGame();
    // Only a recorded game can be verified; a score without its replay would only be refused.
    if (!game || game->score != score) {
        eng::log("leaderboard: no replay of a game with score %d, nothing sent", score);
        return;
    }
    nlohmann::json list = pending();
    list.push_back(CTilvScoreSubmission::body(*game));
    // New entries go to the back and sending takes the front, so the oldest goes first: with 10
    // kept, an eleventh removes the entry at index 0.
    while (list.size() > kMaxPending) {
        list.erase(list.begin());
    }
    // Kept before it goes out: nothing is lost if the service or this run goes away.
    setPending(list);
    pump();
}

void CTilvLeaderboardHost::checkRank() {
    if (m_serviceUrl.empty() || !isRegistered()) {
        return;
    }
    // The generation is captured by value and compared when the answer lands. Asked at generation
    // 3, with a resetRank in between making it 4, the answer is ignored and the rank stays 0.
    const unsigned generation = m_generation;
    send(m_serviceUrl + "/v1/rank?player=" + CTilvSaveData::GetInstance().getLeaderboardPlayerId(),
         eng::HttpRequest::Method::Get, {}, {},
         [this, generation](eng::HttpClient*, eng::HttpResponse* response) {
             onRank(*response, generation);
         });
}

void CTilvLeaderboardHost::resetRank() {
    m_rank = 0;
    ++m_generation;
}

std::string CTilvLeaderboardHost::rankingPageUrl() const {
    const std::string id = CTilvSaveData::GetInstance().getLeaderboardPlayerId();
    // Without a valid id the address is the plain page, so ranking can be opened before any
    // registration.
    return m_serviceUrl + (isHex(id, kPlayerIdDigits) ? "/?player=" + id : "/");
}

void CTilvLeaderboardHost::presentRanking() {
    if (!m_serviceUrl.empty()) {
        // The platform host opens it (the browser on a desktop).
        CTilvHostBridge::GetInstance().callVoid(kActivity, "openUrl", rankingPageUrl());
    }
}

void CTilvLeaderboardHost::pump() {
    // The two flags keep a single registration or submission in flight, so pump may be called at
    // any time. A call made while one is out returns here, and the answer handler picks the queue
    // up again.
    if (m_serviceUrl.empty() || m_registering || m_submitting || pending().empty()) {
        return;
    }
    if (!isRegistered()) {
        registerPlayer();
        return;
    }
    sendFirstPending();
}

void CTilvLeaderboardHost::registerPlayer() {
    m_registering = true;
    send(m_serviceUrl + "/v1/players", eng::HttpRequest::Method::Post, {}, {},
         [this](eng::HttpClient*, eng::HttpResponse* response) { onRegistered(*response); });
}

void CTilvLeaderboardHost::onRegistered(const eng::HttpResponse& response) {
    // Cleared before any return: left set, it would make every later pump stop at its first test.
    m_registering = false;
    const nlohmann::json answer = parse(response);
    if (!response.isSucceeded() || !answer.is_object()) {
        eng::log("leaderboard: could not register (%s); the scores wait for the next start",
                 response.getError().c_str());
        return;
    }
    const std::string id = answer.value("id", std::string());
    const std::string token = answer.value("token", std::string());
    if (!isHex(id, kPlayerIdDigits) || !isHex(token, kTokenDigits)) {
        eng::log("leaderboard: the service answered the registration with something else");
        return;
    }
    // The token first: an id without its token would be a player nobody can submit for.
    if (!m_token->save(token)) {
        eng::log("leaderboard: could not keep the token in %s", m_token->describe().c_str());
        return;
    }
    // With the token already stored, saving the id is what makes isRegistered true, so this pump
    // goes on to send the front entry instead of registering again.
    CTilvSaveData::GetInstance().setLeaderboardPlayerId(id);
    pump();
}

void CTilvLeaderboardHost::sendFirstPending() {
    // pump has checked that the queue is not empty, which front() requires. The id goes into this
    // copy and not into the saved entry, so a game queued before registration or before a renewal
    // is sent under the current player.
    nlohmann::json body = pending().front();
    body["player"] = CTilvSaveData::GetInstance().getLeaderboardPlayerId();
    m_submitting = true;
    const unsigned generation = m_generation;
    send(
        m_serviceUrl + "/v1/scores", eng::HttpRequest::Method::Post, body.dump(),
        {"Content-Type: application/json", "Authorization: Bearer " + m_token->load()},
        [this, generation](eng::HttpClient*, eng::HttpResponse* response) {
            // onSubmitted may already start the next submission through pump. The rank is still
            // taken from this response, under the generation captured when it was sent.
            onSubmitted(*response);
            takeRank(parse(*response), generation);
        },
        kSubmitTimeoutMs);
}

void CTilvLeaderboardHost::onSubmitted(const eng::HttpResponse& response) {
    // Has to come before the pump calls below, which would otherwise return without sending.
    m_submitting = false;
    const int status = response.getStatusCode();
    const nlohmann::json answer = parse(response);
    if (response.isSucceeded()) {
        // A refusal is only logged. The service has given its verdict, so the entry is dropped
        // just like an accepted one.
        if (answer.is_object() && !answer.value("accepted", false)) {
            eng::log("leaderboard: the score was refused (%s)",
                     answer.value("reason", std::string()).c_str());
        }
        dropFirstPending();
        pump();
        return;
    }
    if (status == kStatusUnauthorised && !m_renewedToken) {
        // The service no longer knows this player (its store was renewed): register afresh.
        m_renewedToken = true;
        // Token and id go together, so pump finds no registration and asks for a new player. The
        // queue is untouched: the same entry is sent again under the new id. A second 401 in the
        // same run skips this branch and leaves the entry queued.
        m_token->remove();
        CTilvSaveData::GetInstance().setLeaderboardPlayerId(std::string());
        pump();
        return;
    }
    if (status == kStatusBadRequest || status == kStatusTooLarge) {
        // It will never be taken: keeping it would block the ones behind it.
        eng::log("leaderboard: the service cannot take a submission (HTTP %d), dropped", status);
        dropFirstPending();
        pump();
        return;
    }
    // Unreachable, busy or failing: kept for the next start.
    eng::log("leaderboard: not sent (%s); kept for the next start", response.getError().c_str());
}

void CTilvLeaderboardHost::onRank(const eng::HttpResponse& response, unsigned generation) {
    if (response.isSucceeded()) {
        takeRank(parse(response), generation);
    }
}

void CTilvLeaderboardHost::takeRank(const nlohmann::json& answer, unsigned generation) {
    if (generation != m_generation || !answer.is_object()) {
        return;
    }
    const auto rank = answer.find("rank");
    // The range is tested as long long before narrowing to int: 3000000000 would not fit and is
    // ignored. A missing, fractional, zero or negative rank likewise leaves the previous one
    // standing.
    if (rank != answer.end() && rank->is_number_integer() && rank->get<long long>() >= 1 &&
        rank->get<long long>() <= INT32_MAX) {
        m_rank = static_cast<int>(rank->get<long long>());
    }
}

// Saved text that does not parse, or is not an array, counts as an empty queue. Items that are not
// objects are left out because sendFirstPending sets a "player" member on the entry, which throws
// on a number or a string.
nlohmann::json CTilvLeaderboardHost::pending() const {
    nlohmann::json list =
        nlohmann::json::parse(CTilvSaveData::GetInstance().getLeaderboardPending(), nullptr, false);
    if (!list.is_array()) {
        return nlohmann::json::array();
    }
    nlohmann::json kept = nlohmann::json::array();
    for (auto& item : list) {
        if (item.is_object()) {
            kept.push_back(std::move(item));
        }
    }
    return kept;
}

// An empty queue is saved as empty text instead of "[]"; pending() reads both as no entries.
void CTilvLeaderboardHost::setPending(const nlohmann::json& list) {
    CTilvSaveData::GetInstance().setLeaderboardPending(list.empty() ? std::string() : list.dump());
}

void CTilvLeaderboardHost::dropFirstPending() {
    nlohmann::json list = pending();
    if (!list.empty()) {
        list.erase(list.begin());
    }
    setPending(list);
}
