// A Try Mode game played in the window, through its fixed-step loop, against a real service: the
// service replays it to the score the results showed and ranks it; the game-over menu shows the
// rank and its change against the rank saved before, and once another player has passed it the
// next start's top menu shows the rank fallen.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/KobetaFixture.h"
#include "tests/e2e/ShellRun.h"
#include "tests/server/RecordedGames.h"
#include "tests/server/ServiceHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWindow = "env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null";
// The rank the player's last game-over showed, on the board of an earlier season.
constexpr int kSavedRank = 3;

// Home, Try Mode, Next, START!; the bot plays at a person's pace for the first part of the game
// only, so that a whole game played the same way scores higher. The results stay long enough for
// the service to replay the game (half a minute in a sanitizer build) and the rank to drop in.
constexpr const char* kTryGame =
    "at 3.0 tapitem 401\n"
    "at 6.0 tapitem 401\n"
    "at 8.5 tapitem 401\n"
    "at 9.0 bot on\n"
    "at 40.0 bot off\n"
    "at 126.0 dump\n"
    "at 126.1 quit\n";
constexpr const char* kStartAndLook = "at 6.0 dump\nat 6.1 quit\n";

class WindowGameOnTheBoardTest : public KobetaFixture {
protected:
    void SetUp() override {
        reachServicesDirectly();
        KobetaFixture::SetUp();
        saveData(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                     "infomationVersionNumber": 124, "rank": )" +
                 std::to_string(kSavedRank) + "}");
    }

    // One run of the game in a window on the offscreen driver; its dumps, or none.
    std::vector<nlohmann::json> playInWindow(const std::string& script, std::string& output) {
        writeFile("script.txt", script);
        fs::remove(path("dump.jsonl"));
        const ShellRun run = ShellRun::run(
            command(kWindow, "data",
                    "--seed 4 --screen 320x568 --lang en --leaderboard http://127.0.0.1:" +
                        std::to_string(m_service.port()) + " --bot-pace human --script '" +
                        path("script.txt") + "' --dump-state '" + path("dump.jsonl") + "'") +
            " 2>&1");
        output = run.output;
        if (run.exitCode != 0) {
            return {};
        }
        return readDump("dump.jsonl");
    }
    static std::string letters(const nlohmann::json& dump) {
        return dump["menu"]["letters"].get<std::string>();
    }
    static std::string row(const char* open, int rank, const std::string& player, int64_t score) {
        return std::string(open) + "<td>" + std::to_string(rank) + "</td><td>" +
               player.substr(0, 8) + "</td><td>" + std::to_string(score) + "</td></tr>";
    }

    ServiceHarness m_service{"sqlite", ServiceHarness::quietConfig(),
                             ServiceHarness::verifierConfig()};
};

TEST_F(WindowGameOnTheBoardTest, AWindowGameIsRankedVerifiedAndTheMenusShowTheRankMove) {
    std::string output;
    const std::vector<nlohmann::json> played = playInWindow(kTryGame, output);
    ASSERT_EQ(played.size(), 1u) << output;
    const nlohmann::json& results = played[0];
    ASSERT_EQ(results["menu"]["class"], "CTilvMenuGameOver") << results.dump();
    const int64_t score = results["score"];
    ASSERT_GT(score, 0);
    // What the results screen spelled: the score, then the rank climbed from the saved one.
    EXPECT_NE(letters(results).find("SCORE " + std::to_string(score)), std::string::npos)
        << letters(results);
    EXPECT_NE(letters(results).find("RANK:1 2 UP!"), std::string::npos) << letters(results) << "\n"
                                                                        << output;
    EXPECT_EQ(savedData().value("rank", 0), 1);
    const std::string me = savedData().value("leaderboardPlayer", "");
    ASSERT_EQ(me.size(), 32u) << savedData();

    // Only a game the service replayed to the same score is on its board.
    EXPECT_EQ(m_service.get("/v1/rank?player=" + me),
              (nlohmann::json{{"rank", 1}, {"score", score}, {"players", 1}}))
        << output;

    // Another player's whole game passes it.
    nlohmann::json other = RecordedGames::humanPace();
    ASSERT_GT(other["score"].get<int64_t>(), score);
    const ServiceHarness::Player rival = m_service.registerPlayer();
    other["player"] = rival.id;
    const httplib::Result sent = m_service.submit(rival.token, other.dump());
    ASSERT_TRUE(sent);
    ASSERT_EQ(nlohmann::json::parse(sent->body).value("rank", 0), 1) << sent->body;

    EXPECT_EQ(m_service.get("/v1/top?limit=10")["rows"],
              (nlohmann::json{{{"rank", 1}, {"player", rival.id}, {"score", other["score"]}},
                              {{"rank", 2}, {"player", me}, {"score", score}}}));
    const httplib::Result page = m_service.client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(row("<tr>", 2, me, score)), std::string::npos) << page->body;

    // The next start: the top menu measures the reported rank against the saved one, unsaved.
    const std::vector<nlohmann::json> home = playInWindow(kStartAndLook, output);
    ASSERT_EQ(home.size(), 1u) << output;
    EXPECT_EQ(home[0]["menu"]["class"], "CTilvMenuTop");
    EXPECT_NE(letters(home[0]).find("RANK:2 1 DOWN"), std::string::npos) << letters(home[0]);
    EXPECT_EQ(savedData().value("rank", 0), 1);
}

}  // namespace
