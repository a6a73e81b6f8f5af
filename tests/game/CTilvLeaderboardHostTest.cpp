/*
 * Plays the ranking service's part against the leaderboard host. A test records a short game,
 * reports its score through LobiInterface, then answers the waiting HTTP requests one by one and
 * checks what the host saved, sent next or reported as the rank. The usual path is registration,
 * submission, rank. The host, recorder and save data are singletons, so SetUp installs the
 * scripted client and a token path of its own before it starts the host.
 */
#include "game/platform/CTilvLeaderboardHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RefPtr.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/platform/LobiInterface.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

namespace fs = std::filesystem;

// Has no trailing slash, while SetUp passes one. The expected URLs have a single slash, so
// configure() must accept both forms.
constexpr const char* kService = "http://rank.test:8765";
constexpr const char* kId = "0123456789abcdef0123456789abcdef";
constexpr const char* kToken =
    "ab"
    "cdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789";

// Holds every request until the test answers it, as a frame's poll would.
class ScriptedHttpClient : public eng::HttpClient {
public:
    // The list holds a reference, so the request outlives send() until it is answered or
    // cancelled.
    void send(eng::HttpRequest* request) override { m_waiting.emplace_back(request); }
    void poll() override {}
    // Drops the requests without delivering a response, so the host hears nothing about them.
    void cancelAll() override { m_waiting.clear(); }
    std::size_t getPendingCount() const override { return m_waiting.size(); }

    // Needs at least one waiting request; on an empty list this is undefined.
    const eng::HttpRequest& front() const { return *m_waiting.front(); }
    void answer(int status, const nlohmann::json& body) {
        // Takes its own reference first: erasing the list entry releases the list's, and the
        // response still needs the request.
        eng::RefPtr<eng::HttpRequest> request = m_waiting.front();
        // Removed before delivery, because the host can send its next request from within
        // deliver(). That request is then at the front when answer() returns.
        m_waiting.erase(m_waiting.begin());
        eng::HttpResponse response(request.get());
        response.setStatusCode(status);
        // Only 2xx counts as success. Status 0 stands for no connection and takes the error path
        // too.
        response.setSucceeded(status >= 200 && status < 300);
        response.setBody(body.is_null() ? std::string() : body.dump());
        if (!response.isSucceeded()) {
            response.setError("HTTP status " + std::to_string(status));
        }
        deliver(response);
    }

private:
    std::vector<eng::RefPtr<eng::HttpRequest>> m_waiting;
};

class CTilvLeaderboardHostTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        auto client = std::make_unique<ScriptedHttpClient>();
        // The pointer is kept before ownership moves to the shared slot, so tests can go on
        // scripting the client.
        http = client.get();
        eng::HttpClient::setShared(std::move(client));
        // Process id and test name together keep tests running in parallel off each other's token
        // file.
        tokenPath = fs::temp_directory_path() /
                    ("kobeta-token-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove(tokenPath);
        host.configure(std::string(kService) + "/", tokenPath.string());
        host.start();
    }
    void TearDown() override {
        fs::remove(tokenPath);
        ServicesTestBase::TearDown();
    }

    // A recorded game that ended with `score`.
    static void playGame(int score) {
        auto& recorder = CTilvReplayRecorder::GetInstance();
        // The seed must be set before the game begins; the submission test expects this 7 in the
        // request body.
        recorder.setNextSeed(7);
        recorder.beginGame();
        recorder.touchDown({10.0f, 20.0f});
        recorder.touchUp({10.0f, 20.0f});
        recorder.endGame(score);
    }
    // Also checks that registration is the only request waiting. The answer makes the host send
    // its kept submission at once, so that is the next request at the front.
    void registerPlayer() {
        ASSERT_EQ(http->getPendingCount(), 1u);
        ASSERT_EQ(http->front().getUrl(), std::string(kService) + "/v1/players");
        http->answer(201, {{"id", kId}, {"token", kToken}});
    }
    static size_t pendingCount() {
        const std::string text = CTilvSaveData::GetInstance().getLeaderboardPending();
        // No pending games are stored as empty text, which is not valid JSON and would make
        // parse() throw.
        return text.empty() ? 0 : nlohmann::json::parse(text).size();
    }

    CTilvLeaderboardHost& host = CTilvLeaderboardHost::GetInstance();
    ScriptedHttpClient* http = nullptr;
    fs::path tokenPath;
};

TEST_F(CTilvLeaderboardHostTest, TheFirstGameRegistersThenSubmitsWithTheTokenAndTakesTheRank) {
    EXPECT_EQ(LobiInterface::getRank(), 0);
    playGame(1200);
    LobiInterface::sendRanking(1200);
    EXPECT_EQ(pendingCount(), 1u) << "kept before anything went out";
    registerPlayer();
    EXPECT_EQ(CTilvSaveData::GetInstance().getLeaderboardPlayerId(), kId);
    struct stat info {};
    ASSERT_EQ(::stat(tokenPath.c_str(), &info), 0);
    // The mask removes the file type bits. The token must be readable and writable by its owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_EQ(http->getPendingCount(), 1u);
    const eng::HttpRequest& submit = http->front();
    EXPECT_EQ(submit.getUrl(), std::string(kService) + "/v1/scores");
    EXPECT_EQ(submit.getMethod(), eng::HttpRequest::Method::Post);
    // The service replays the game before answering: longer than the client's usual wait.
    EXPECT_GT(submit.getTotalTimeoutMs(), eng::HttpClient::kDefaultTotalTimeoutMs);
    EXPECT_NE(std::find(submit.getHeaders().begin(), submit.getHeaders().end(),
                        "Authorization: Bearer " + std::string(kToken)),
              submit.getHeaders().end());
    const nlohmann::json body = nlohmann::json::parse(submit.getRequestData());
    EXPECT_EQ(body["player"], kId);
    EXPECT_EQ(body["score"], 1200);
    EXPECT_EQ(body["seed"], 7);
    // One line per touch with time, kind and position. No frame passes between the two touches, so
    // both are at time 0.
    EXPECT_EQ(body["replay"], "at 0.000000 down 10 20\nat 0.000000 up 10 20\n");
    http->answer(200, {{"accepted", true}, {"score", 1200}, {"rank", 4}, {"best", 1200}});
    EXPECT_EQ(LobiInterface::getRank(), 4);
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(CTilvLeaderboardHostTest, OnlyAScoreWithItsReplayIsSent) {
    LobiInterface::sendRanking(500);  // no game recorded
    playGame(900);
    LobiInterface::sendRanking(500);  // not the game recorded
    // Neither call even starts a registration: the first has no recording, and the second reports
    // 500 for a game that ended with 900.
    EXPECT_EQ(http->getPendingCount(), 0u);
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(CTilvLeaderboardHostTest, WhatTheServiceCannotTakeIsDroppedAndTheRestKept) {
    struct Case {
        int status;  // 0: no connection
        size_t keptAfter;
    };
    // A verdict or a refusal of the content is final, so the game is dropped, even when a 200 says
    // it was not accepted. Too many requests, an unavailable service or no connection may pass, so
    // the game is kept.
    const Case cases[] = {{200, 0}, {400, 0}, {413, 0}, {429, 1}, {503, 1}, {0, 1}};
    // One recording and one registration serve all the cases; both survive the host reset in the
    // loop.
    playGame(300);
    LobiInterface::sendRanking(300);
    registerPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each case starts with nothing pending, nothing waiting and a reset host. Otherwise a
        // game kept by one case would count in the next, and the stop on sending after a failure
        // would carry over.
        CTilvSaveData::GetInstance().setLeaderboardPending("");
        http->cancelAll();
        host.resetForTests();
        host.configure(kService, tokenPath.string());
        LobiInterface::sendRanking(300);
        ASSERT_EQ(http->getPendingCount(), 1u);
        http->answer(c.status,
                     c.status == 200
                         ? nlohmann::json{{"accepted", false}, {"rank", 0}, {"reason", "machine"}}
                         : nlohmann::json{{"error", "no"}});
        EXPECT_EQ(pendingCount(), c.keptAfter);
        EXPECT_EQ(http->getPendingCount(), 0u) << "nothing more goes out in this run";
        EXPECT_EQ(LobiInterface::getRank(), 0);
    }
}

TEST_F(CTilvLeaderboardHostTest, AnUnknownTokenIsRenewedOnceThenTheSubmissionWaits) {
    playGame(800);
    LobiInterface::sendRanking(800);
    registerPlayer();
    // The first 401 makes the host register again, and the helper below fails unless that is the
    // only request waiting.
    http->answer(401, {{"error", "unknown player"}});
    registerPlayer();  // afresh
    ASSERT_EQ(http->getPendingCount(), 1u);
    http->answer(401, {{"error", "unknown player"}});
    EXPECT_EQ(http->getPendingCount(), 0u) << "no loop of registrations";
    // The second 401 ends the attempts for now, but the game is not lost.
    EXPECT_EQ(pendingCount(), 1u);
}

TEST_F(CTilvLeaderboardHostTest, AMalformedRegistrationKeepsNothing) {
    playGame(100);
    LobiInterface::sendRanking(100);
    // The id is malformed although the token is good. Neither may be stored, so no half
    // registration remains, and the game waits for a later one.
    http->answer(201, {{"id", "../../etc"}, {"token", kToken}});
    EXPECT_FALSE(host.isRegistered());
    EXPECT_EQ(CTilvSaveData::GetInstance().getLeaderboardPlayerId(), "");
    EXPECT_FALSE(fs::exists(tokenPath));
    EXPECT_EQ(pendingCount(), 1u);
}

TEST_F(CTilvLeaderboardHostTest, ARankAskedBeforeAResetIsNotTakenAfterIt) {
    playGame(100);
    LobiInterface::sendRanking(100);
    registerPlayer();
    http->answer(200, {{"accepted", true}, {"rank", 9}});
    LobiInterface::resetRank();
    LobiInterface::checkRank();
    ASSERT_EQ(http->front().getUrl(), std::string(kService) + "/v1/rank?player=" + kId);
    // The reset comes while the rank request is still waiting, so its answer belongs to the
    // previous game-over and must be ignored.
    LobiInterface::resetRank();  // the next game-over
    http->answer(200, {{"rank", 2}, {"score", 100}, {"players", 3}});
    EXPECT_EQ(LobiInterface::getRank(), 0) << "a stale answer";
    LobiInterface::checkRank();
    // The same body is taken this time, because no reset came between question and answer.
    http->answer(200, {{"rank", 2}, {"score", 100}, {"players", 3}});
    EXPECT_EQ(LobiInterface::getRank(), 2);
    // Zero is no rank, the second value is text, and 1e12 does not fit a 32-bit integer.
    for (const nlohmann::json& bad : {nlohmann::json{{"rank", 0}}, nlohmann::json{{"rank", "1"}},
                                      nlohmann::json{{"rank", 1e12}}}) {
        // Back to 0 first, so that anything taken from the bad body would show.
        LobiInterface::resetRank();
        LobiInterface::checkRank();
        http->answer(200, bad);
        EXPECT_EQ(LobiInterface::getRank(), 0) << bad.dump();
    }
}

TEST_F(CTilvLeaderboardHostTest, TheRankingPageOpensAroundThePlayerOnceRegistered) {
    RecordingHost recording;
    // The signature describes a method that takes one string and returns nothing.
    recording.add(CTilvHostBridge::kActivityClass, "openUrl", "(Ljava/lang/String;)V");
    host.start();  // the recording host replaced the methods
    LobiInterface::presentRanking();
    playGame(100);
    LobiInterface::sendRanking(100);
    registerPlayer();
    LobiInterface::presentRanking();
    const auto opened = recording.callsTo("openUrl");
    ASSERT_EQ(opened.size(), 2u);
    // Before registration there is no id to centre on, so the plain page opens.
    EXPECT_EQ(std::get<std::string>(opened[0].args[0]), std::string(kService) + "/");
    EXPECT_EQ(std::get<std::string>(opened[1].args[0]), std::string(kService) + "/?player=" + kId);
}

TEST_F(CTilvLeaderboardHostTest, UnsentGamesAreKeptUpToTheNewestFew) {
    // No request is answered, so every game stays pending. The expected scores imply a limit of
    // 10: of 13 games, the first three go and 400 to 1300 remain.
    for (int i = 1; i <= static_cast<int>(CTilvLeaderboardHost::kMaxPending) + 3; ++i) {
        playGame(i * 100);
        LobiInterface::sendRanking(i * 100);
    }
    const nlohmann::json kept =
        nlohmann::json::parse(CTilvSaveData::GetInstance().getLeaderboardPending());
    ASSERT_EQ(kept.size(), CTilvLeaderboardHost::kMaxPending);
    EXPECT_EQ(kept.front()["score"], 400);
    EXPECT_EQ(kept.back()["score"], 1300);
    EXPECT_EQ(http->getPendingCount(), 1u) << "one registration under way, not one per game";
}

}  // namespace
