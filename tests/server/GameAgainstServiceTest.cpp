// The game and the service together: a Try Mode game played from the menus at a person's pace
// is sent by the game's leaderboard host, verified by the service and ranked with the score the
// results showed; at the next start the top menu shows the rank.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/ChildProcess.h"
#include "tests/e2e/KobetaFixture.h"
#include "tests/server/ServiceHarness.h"

namespace {

namespace fs = std::filesystem;

// Home, Try Mode, Next, START!, the bot plays at a person's pace; the results, then home.
constexpr const char* kTryGame =
    "at 3.0 tapitem 401\n"
    "at 6.0 tapitem 401\n"
    "at 8.5 tapitem 401\n"
    "at 9.0 bot on\n"
    "at 76.0 dump\n"
    "at 76.1 tapitem 401\n"
    "at 80.0 quit\n";
constexpr const char* kStartAndLook = "at 6.0 dump\nat 6.1 quit\n";

class GameAgainstServiceTest : public KobetaFixture {
protected:
    void SetUp() override {
        reachServicesDirectly();
        KobetaFixture::SetUp();
        saveData(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                     "infomationVersionNumber": 124})");
    }

    std::vector<nlohmann::json> play(const std::string& script, const std::string& pace) {
        writeFile("script.txt", script);
        fs::remove(path("dump.jsonl"));
        {
            ChildProcess game({KOBETA_EXE, "--headless", "--seed", "4", "--data-dir", path("data"),
                               "--lang", "en", "--remote-config", remoteConfig, "--leaderboard",
                               "http://127.0.0.1:" + std::to_string(m_service.port()), "--bot",
                               "--bot-pace", pace, "--script", path("script.txt"), "--dump-state",
                               path("dump.jsonl")});
            game.wait();
        }
        return readDump("dump.jsonl");
    }
    // The verification runs on the service's clock, not the game's: wait for it there.
    nlohmann::json rankOnceVerified(const std::string& player) {
        nlohmann::json rank;
        for (int i = 0; i < 600; ++i) {
            rank = m_service.get("/v1/rank?player=" + player);
            if (rank.is_object() && rank.value("rank", 0) > 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return rank;
    }

    ServiceHarness m_service{"sqlite", ServiceHarness::quietConfig(),
                             ServiceHarness::verifierConfig()};
};

TEST_F(GameAgainstServiceTest, APersonPacedGameLandsOnTheBoardWithTheScoreTheResultsShowed) {
    const std::vector<nlohmann::json> played = play(kTryGame, "human");
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0]["menu"]["class"], "CTilvMenuGameOver");
    const int64_t score = played[0]["score"];
    ASSERT_GT(score, 0);
    const std::string player = savedData().value("leaderboardPlayer", "");
    ASSERT_EQ(player.size(), 32u) << savedData();

    EXPECT_EQ(rankOnceVerified(player),
              (nlohmann::json{{"rank", 1}, {"score", score}, {"players", 1}}));
    const httplib::Result page = m_service.client().Get(("/?player=" + player).c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<tr class=\"me\"><td>1</td><td>" + player.substr(0, 8) +
                              "</td><td>" + std::to_string(score) + "</td>"),
              std::string::npos);

    const std::vector<nlohmann::json> home = play(kStartAndLook, "human");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0]["menu"]["class"], "CTilvMenuTop");
    EXPECT_NE(home[0]["menu"]["letters"].get<std::string>().find("RANK:1"), std::string::npos)
        << home[0]["menu"]["letters"];
}

}  // namespace
