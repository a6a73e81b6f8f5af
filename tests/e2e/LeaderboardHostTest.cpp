// The game's leaderboard host against a stand-in ranking service, driven through the executable:
// the first Try game registers the player and sends its replay, the rank shows on the results
// and on the top menu; with the service away the game shows no rank and keeps the submission,
// which the next start sends. With KOBETA_SHOT_DIR set, the rank screens are also written there
// as screenshots, in English and Japanese.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"
#include "tests/support/FakeLeaderboardService.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayedData =
    R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true, "infomationVersionNumber": 124})";

// Home, Try Mode, Next, START!, the bot plays; the results with their rank, then Back home.
constexpr double kResultsTime = 76.0;
constexpr double kHomeTime = 80.0;
constexpr const char* kTryGameAndHome =
    "at 3.0 tapitem 401\n"
    "at 6.0 tapitem 401\n"
    "at 8.5 tapitem 401\n"
    "at 9.0 bot on\n"
    "at 76.0 dump\n"
    "at 76.1 tapitem 401\n"
    "at 80.0 dump\n"
    "at 80.1 quit\n";

class LeaderboardHostTest : public KobetaFixture {
protected:
    void SetUp() override {
        reachServicesDirectly();
        KobetaFixture::SetUp();
        saveData(kPlayedData);
        ASSERT_TRUE(m_service.start());
    }
    void TearDown() override {
        m_service.stop();
        KobetaFixture::TearDown();
    }

    struct Run {
        ShellRun shell;
        std::vector<nlohmann::json> dumps;
    };
    // `shots`: a screenshot with each dump, named after the language and `shots`.
    Run play(const std::string& script, const std::string& language = "en",
             const std::string& shots = "") {
        std::ostringstream out;
        std::istringstream lines(script);
        int dumpIndex = 0;
        for (std::string line; std::getline(lines, line);) {
            out << line << "\n";
            if (!shots.empty() && line.find(" dump") != std::string::npos) {
                out << line.substr(0, line.find(" dump")) << " screenshot " << shots << "-"
                    << language << "-" << dumpIndex++ << ".png\n";
            }
        }
        writeFile("script.txt", out.str());
        std::filesystem::remove(path("dump.jsonl"));
        Run run;
        run.shell = KobetaFixture::run("--seed 4 --lang " + language + " --leaderboard " +
                                       m_service.url() + " --script '" + path("script.txt") +
                                       "' --dump-state '" + path("dump.jsonl") + "'");
        run.dumps = readDump("dump.jsonl");
        return run;
    }
    static std::string letters(const nlohmann::json& dump) { return dump["menu"]["letters"]; }
    size_t pendingCount() const {
        const nlohmann::json data = savedData();
        if (!data.contains("leaderboardPending") || data["leaderboardPending"] == "") {
            return 0;
        }
        return nlohmann::json::parse(data["leaderboardPending"].get<std::string>()).size();
    }

    FakeLeaderboardService m_service;
};

TEST_F(LeaderboardHostTest, ATryGameRegistersSendsItsReplayAndShowsTheRankOnResultsAndHome) {
    const Run run = play(kTryGameAndHome);
    ASSERT_EQ(run.shell.exitCode, 0) << run.shell.output;
    ASSERT_EQ(run.dumps.size(), 2u);
    const nlohmann::json& results = run.dumps[0];
    EXPECT_EQ(results["menu"]["class"], "CTilvMenuGameOver");
    const std::string rank = "RANK:" + std::to_string(FakeLeaderboardService::kRank);
    EXPECT_NE(letters(results).find(rank), std::string::npos) << letters(results);
    EXPECT_EQ(run.dumps[1]["menu"]["class"], "CTilvMenuTop");
    EXPECT_NE(letters(run.dumps[1]).find(rank), std::string::npos) << letters(run.dumps[1]);

    EXPECT_EQ(m_service.getRegistrations(), 1);
    const auto submissions = m_service.getSubmissions();
    ASSERT_EQ(submissions.size(), 1u);
    const nlohmann::json& body = submissions[0].body;
    EXPECT_EQ(body["player"], m_service.getPlayerId());
    EXPECT_EQ(body["score"], results["score"]);
    EXPECT_NE(body["replay"].get<std::string>().find(" down "), std::string::npos);
    EXPECT_EQ(body["settings"]["InputNumberFormationType"], 0);

    // The id is saved data; the token is a file of its own that only the user can read, and it
    // shows nowhere else.
    const nlohmann::json data = savedData();
    EXPECT_EQ(data["leaderboardPlayer"], m_service.getPlayerId());
    EXPECT_EQ(data.dump().find(m_service.getToken()), std::string::npos);
    EXPECT_EQ(run.shell.output.find(m_service.getToken()), std::string::npos);
    const fs::path tokenFile = folder() / "data" / "leaderboard-token";
    struct stat info {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream token(tokenFile);
    std::string kept;
    std::getline(token, kept);
    EXPECT_EQ(kept, m_service.getToken());
    EXPECT_EQ(pendingCount(), 0u);
    // The saved rank is the one the results showed.
    EXPECT_EQ(data["rank"], FakeLeaderboardService::kRank);
}

TEST_F(LeaderboardHostTest, WithTheServiceAwayNoRankShowsAndTheScoreGoesOutAtTheNextStart) {
    m_service.stop();
    const Run away = play(kTryGameAndHome);
    ASSERT_EQ(away.shell.exitCode, 0) << away.shell.output;
    ASSERT_EQ(away.dumps.size(), 2u);
    EXPECT_EQ(away.dumps[0]["menu"]["class"], "CTilvMenuGameOver");
    for (const nlohmann::json& dump : away.dumps) {
        EXPECT_EQ(letters(dump).find("RANK"), std::string::npos) << letters(dump);
    }
    EXPECT_EQ(pendingCount(), 1u);
    EXPECT_FALSE(savedData().contains("rank") && savedData()["rank"] != 0);

    // Back again: the next start registers, sends the kept game, and the top menu shows the rank.
    ASSERT_TRUE(m_service.start());
    const Run back = play("at 6.0 dump\nat 6.1 quit\n");
    ASSERT_EQ(back.shell.exitCode, 0) << back.shell.output;
    const auto submissions = m_service.getSubmissions();
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].body["score"], away.dumps[0]["score"]);
    EXPECT_EQ(pendingCount(), 0u);
    ASSERT_EQ(back.dumps.size(), 1u);
    EXPECT_NE(letters(back.dumps[0]).find("RANK:"), std::string::npos) << letters(back.dumps[0]);
}

TEST_F(LeaderboardHostTest, ScreenshotsOfTheRankWhenAsked) {
    const char* shotDir = std::getenv("KOBETA_SHOT_DIR");
    if (shotDir == nullptr || *shotDir == '\0') {
        GTEST_SKIP() << "set KOBETA_SHOT_DIR to write the screenshots";
    }
    // Nobody plays: the falling enemies end the game sooner, and every frame is drawn.
    constexpr const char* kQuickGameAndHome =
        "at 3.0 tapitem 401\n"
        "at 6.0 tapitem 401\n"
        "at 8.5 tapitem 401\n"
        "at 49.0 dump\n"
        "at 49.1 tapitem 401\n"
        "at 53.0 dump\n"
        "at 53.1 quit\n";
    for (const char* language : {"en", "ja"}) {
        const Run run = play(kQuickGameAndHome, language, std::string(shotDir) + "/rank");
        EXPECT_EQ(run.shell.exitCode, 0) << run.shell.output;
        ASSERT_EQ(run.dumps.size(), 2u);
        for (const nlohmann::json& dump : run.dumps) {
            EXPECT_NE(letters(dump).find("RANK:"), std::string::npos) << letters(dump);
        }
    }
}

}  // namespace
