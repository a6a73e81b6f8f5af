// What the desktop host does for a player, run by the executable and read back through the state
// dump: its "+1" button opens a locked Try Mode, and a newer version announced by the remote
// document brings up its dialog once, as the version check paces it over the starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;

// A player who has finished the tutorial (so the first top menu is the full one), has read the
// one-time notice and has Try Mode locked behind "+1" since starting the tutorial.
constexpr const char* kLockedData =
    R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
        "infomationVersionNumber": 124, "plusOneLock": true})";
constexpr int kTryItem = 401;
// Where the host's button stands, in design points (the dump says so too).
constexpr double kButtonX = 160.0;
constexpr double kButtonY = 278.0;

class DesktopHostJourneyTest : public KobetaFixture {
protected:
    // Runs the script lines with the options; answers the dumps.
    std::vector<nlohmann::json> run(const std::string& script, const std::string& options) {
        writeFile("script.txt", script);
        std::filesystem::remove(path("dump.jsonl"));
        const ShellRun result =
            KobetaFixture::run("--seed 1 " + options + " --script '" + path("script.txt") +
                               "' --dump-state '" + path("dump.jsonl") + "'");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return readDump("dump.jsonl");
    }
    static const nlohmann::json* menuItem(const nlohmann::json& dump, int tag) {
        for (const nlohmann::json& item : dump["menu"]["items"]) {
            if (item["tag"] == tag) {
                return &item;
            }
        }
        return nullptr;
    }
};

TEST_F(DesktopHostJourneyTest, TheHostsPlusOneButtonOpensALockedTryMode) {
    saveData(kLockedData);
    const std::vector<nlohmann::json> dumps =
        run("at 3.0 dump\n"
            "at 3.05 tapitem 401\n"  // the locked Try Mode: the "+1" dialog
            "at 3.6 dump\n"
            "at 6.0 dump\n"
            "at 6.05 tap " +
                std::to_string(kButtonX) + " " + std::to_string(kButtonY) +
                "\n"
                "at 9.0 dump\n"
                "at 9.05 quit\n",
            "");
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json* locked = menuItem(dumps[0], kTryItem);
    ASSERT_NE(locked, nullptr) << dumps[0]["menu"].dump();
    EXPECT_EQ((*locked)["locked"], true);

    EXPECT_EQ(dumps[1]["modal"]["class"], "CTilvModalPlusOneLock");
    EXPECT_TRUE(dumps[1]["host"]["plusOneButton"].is_null()) << "the button waits a second";
    const nlohmann::json& button = dumps[2]["host"]["plusOneButton"];
    ASSERT_TRUE(button.is_object()) << dumps[2]["host"].dump();
    EXPECT_NEAR(button["x"].get<double>(), kButtonX, 2.0);
    EXPECT_NEAR(button["y"].get<double>(), kButtonY, 2.0);

    const nlohmann::json& home = dumps[3];
    EXPECT_TRUE(home["modal"].is_null());
    EXPECT_TRUE(home["host"]["plusOneButton"].is_null());
    EXPECT_EQ(home["menu"]["class"], "CTilvMenuTop");
    const nlohmann::json* open = menuItem(home, kTryItem);
    ASSERT_NE(open, nullptr) << home["menu"].dump();
    EXPECT_EQ((*open)["locked"], false) << "Try Mode is open";
    EXPECT_EQ(savedData().value("plusOneLock", true), false) << "and stays open";
}

// A headless run has no clipboard: the share is reported failed and no notice claims otherwise.
// (Drawing runs take the same road; SdlClipboardTest covers the offscreen driver they use.)
TEST_F(DesktopHostJourneyTest, AHeadlessShareFailsWithoutANotice) {
    saveData(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true})");
    const std::vector<nlohmann::json> dumps =
        run("at 66.0 tapitem 402\n"  // the results' Share
            "at 66.3 dump\n"
            "at 66.35 quit\n",
            "--start practice:0");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["menu"]["class"], "CTilvMenuGameOver");
    EXPECT_EQ(dumps[0]["host"]["shareState"], -1);
    EXPECT_EQ(dumps[0]["host"]["notice"], "");
}

TEST_F(DesktopHostJourneyTest, ANewerVersionIsAnnouncedOnceAndAgainOnTheSixthStart) {
    LoopbackHttpServer server;
    server.answer("/kx003.json",
                  LoopbackHttpServer::response(200, R"({"androidVersion": "9.9.9"})"));
    remoteConfig = server.url("/kx003.json");
    saveData(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                 "infomationVersionNumber": 124})");
    // Late enough for the answer to have come in: a headless run's seconds pass quickly.
    const std::string answerAndLookAgain =
        "at 20.0 dump\n"
        "at 20.05 tapitem 401\n"  // close
        "at 40.0 dump\n"
        "at 40.05 quit\n";
    const std::string lookOnly = "at 20.0 dump\nat 20.05 quit\n";
    for (int start = 0; start <= 6; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const bool asks = start == 0 || start == 6;
        const std::vector<nlohmann::json> dumps = run(asks ? answerAndLookAgain : lookOnly, "");
        ASSERT_EQ(dumps.size(), asks ? 2u : 1u);
        if (asks) {
            EXPECT_EQ(dumps[0]["modal"]["class"], "CTilvDesktopVersionUpDialog");
            EXPECT_EQ(dumps[0]["menu"]["class"], "CTilvMenuTop") << "over the top menu";
            EXPECT_TRUE(dumps[1]["modal"].is_null()) << "closed, and not asked again";
        } else {
            EXPECT_TRUE(dumps[0]["modal"].is_null()) << dumps[0]["modal"].dump();
        }
        const nlohmann::json saved = savedData();
        EXPECT_EQ(saved.value("VersionCheckerLatestVersion", ""), "9.9.9");
        EXPECT_EQ(saved.value("VersionCheckerCount", -1), asks ? 0 : start);
    }
    EXPECT_EQ(server.getRequestCount("/kx003.json"), 7) << "one request per start";
}

// With KOBETA_SHOT_DIR set: the version dialog over the top menu, in English and Japanese, on an
// sd and an hd screen. (The "copied" notice needs a desktop session's clipboard: take it in a
// window, see the README.)
TEST_F(DesktopHostJourneyTest, ScreenshotsOfTheVersionDialogWhenAsked) {
    const char* dir = std::getenv("KOBETA_SHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        GTEST_SKIP() << "KOBETA_SHOT_DIR is not set";
    }
    fs::create_directories(dir);
    LoopbackHttpServer server;
    server.answer("/kx003.json",
                  LoopbackHttpServer::response(200, R"({"androidVersion": "9.9.9"})"));
    remoteConfig = server.url("/kx003.json");
    for (const char* language : {"en", "ja"}) {
        for (const char* screen : {"320x568", "640x1136"}) {
            saveData(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                         "infomationVersionNumber": 124})");
            const fs::path shot =
                fs::path(dir) / (std::string(language) + "-" + screen + "-version-up.png");
            const std::vector<nlohmann::json> dumps =
                run("at 4.0 dump\nat 4.0 screenshot " + shot.string() + "\nat 4.05 quit\n",
                    std::string("--lang ") + language + " --screen " + screen);
            ASSERT_EQ(dumps.size(), 1u);
            EXPECT_EQ(dumps[0]["modal"]["class"], "CTilvDesktopVersionUpDialog");
            EXPECT_TRUE(fs::exists(shot)) << shot;
        }
    }
}

}  // namespace
