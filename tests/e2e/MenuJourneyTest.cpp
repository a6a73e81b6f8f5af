// A player's way through the menus, run by the executable and read back through the state dump:
// launch, Practice Mode, a stage, the music, a whole game played by the bot, the results, and
// back home. With KOBETA_SHOT_DIR set, the same runs (in English and Japanese, on an hd and an sd
// screen) also leave a screenshot of every screen on the way in that folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"

namespace {

namespace fs = std::filesystem;

struct Stop {
    double time;
    const char* action;     // a script command, or "" for none
    const char* menuClass;  // the current menu expected just before the action (journey only)
    const char* shot;       // screenshot name, or nullptr
};

// Times leave each menu its opening before the tap (about 1.5 s for the top menu and 2.5 s for
// the 24-stage grid).
const Stop kJourney[] = {
    {3.0, "tapitem 400", "CTilvMenuTop", "top"},        // Practice Mode
    {6.0, "tapitem 401", "CTilvMenuMode", "practice"},  // stage 1-1
    {8.5, "tapitem 401", "CTilvMenuSound", "music"},    // START!
    {9.2, "bot on", "CTilvMenuStart", "start"},
    {60.0, "bot off", "CTilvMenuStart", "play"},
    {74.0, "tapitem 401", "CTilvMenuGameOver", "results"},  // Back
    {77.0, "quit", "CTilvMenuTop", "home"},
};

// A player who has finished the tutorial and played once, and has read the one-time notice of
// Japanese players: the full top menu, no greeting.
constexpr const char* kPlayedData =
    R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true, "infomationVersionNumber": 124})";

// The other screens, for the screenshots: a fresh install and the tutorial; Try Mode, the
// settings and a panel; a locked stage's dialog; the pause dialog.
const Stop kFirstSteps[] = {
    {2.5, "tapitem 400", nullptr, "top-fresh"},  // How to Play
    {4.5, "tapitem 400", nullptr, "tutorial"},   // its play button
    {7.0, "quit", nullptr, "tutorial-keys"},
};
const Stop kTour[] = {
    {3.0, "tapitem 401", nullptr, nullptr},      // Try Mode
    {6.0, "tapitem 400", nullptr, "try"},        // Back
    {9.0, "tapitem 403", nullptr, nullptr},      // Preferences
    {12.0, "tapitem 401", nullptr, "settings"},  // the sound panel
    {15.0, "tapitem 400", nullptr, "settings-sound"},
    {18.0, "tapitem 400", nullptr, nullptr},         // Back home
    {21.0, "tapitem 400", nullptr, nullptr},         // Practice Mode
    {24.0, "tapitem 402", nullptr, nullptr},         // a locked stage
    {25.5, "tapitem 400", nullptr, "locked-stage"},  // OK
    {27.0, "tapitem 401", nullptr, nullptr},         // stage 1-1
    {29.5, "tapitem 401", nullptr, nullptr},         // START!
    {33.0, "key back", nullptr, nullptr},            // pause
    {35.0, "quit", nullptr, "pause"},
};

// The whole tutorial from a fresh install, tapped through as a player would: each stage's button,
// the keys it asks for, the enemies, the clearing tap of stage 4 and a quick combo in stage 3.
// The dumps check where the script stands on the way.
struct TutorialStop {
    double time;
    const char* action;
    int stage;  // the tutorial's stage just before the action; -1: not running
};
const TutorialStop kTutorial[] = {
    {2.5, "tapitem 400", -1},  // How to Play
    {4.0, "tapitem 400", 0},  {6.0, "tapkey 7", 0},     {11.0, "tapitem 400", 0},
    {14.0, "tapitem 400", 1}, {16.0, "tapkey 1", 1},    {16.5, "tapkey 0", 1},
    {21.0, "tapitem 400", 1}, {24.0, "tapitem 400", 2}, {25.5, "tapitem 400", 2},
    {27.0, "tapitem 400", 2}, {28.0, "tapkey 2", 2},    {29.0, "tapenemy", 2},
    {37.0, "tapitem 400", 2}, {40.0, "tapitem 400", 3}, {42.0, "tapkey 2", 3},
    {42.5, "tapenemy", 3},    {42.8, "tapkey 2", 3},    {43.1, "tapenemy", 3},
    {52.0, "tapitem 400", 3}, {55.0, "tapitem 400", 4}, {57.0, "tapkey 9", 4},
    {60.0, "tapitem 400", 4}, {61.0, "tap 96 227", 4},  {62.0, "tapkey 2", 4},
    {62.5, "tapenemy", 4},    {69.0, "tapitem 400", 4}, {72.0, "tapitem 400", 5},
    {73.5, "tapitem 400", 5}, {75.0, "tapitem 400", 5}, {76.5, "tapitem 400", 5},
    {78.0, "tapitem 400", 5}, {79.5, "tapitem 400", 5}, {82.0, "quit", -1},
};

class MenuJourneyTest : public KobetaFixture {
protected:
    void SetUp() override {
        KobetaFixture::SetUp();
        saveData(kPlayedData);
    }

    // Runs `script` (written as `name`.txt) with the options; the dumps go to `name`.jsonl.
    ShellRun runScript(const std::string& name, const std::string& script,
                       const std::string& options) const {
        writeFile(name + ".txt", script);
        std::filesystem::remove(path(name + ".jsonl"));
        return run("--seed 1 " + options + " --script '" + path(name + ".txt") +
                   "' --dump-state '" + path(name + ".jsonl") + "'");
    }

    // Runs the stops; answers the dumps, one before each action.
    template <size_t N>
    std::vector<nlohmann::json> run(const Stop (&stops)[N], const std::string& language,
                                    const std::string& screen, const std::string& shotDir) {
        std::ostringstream out;
        for (const Stop& stop : stops) {
            out << "at " << stop.time << " dump\n";
            if (!shotDir.empty() && stop.shot != nullptr) {
                out << "at " << stop.time << " screenshot " << shotDir << "/" << language << "-"
                    << screen << "-" << stop.shot << ".png\n";
            }
            out << "at " << stop.time + 0.05 << " " << stop.action << "\n";
        }
        const ShellRun result =
            runScript("journey", out.str(), "--lang " + language + " --screen " + screen);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return readDump("journey.jsonl");
    }
    using KobetaFixture::run;
};

TEST_F(MenuJourneyTest, FromLaunchThroughAPracticeGameAndBackHome) {
    const std::vector<nlohmann::json> dumps = run(kJourney, "en", "320x568", "");
    ASSERT_EQ(dumps.size(), std::size(kJourney));
    for (size_t i = 0; i < dumps.size(); ++i) {
        const nlohmann::json& menu = dumps[i]["menu"];
        ASSERT_TRUE(menu.is_object()) << "stop " << i;
        EXPECT_EQ(menu["class"], kJourney[i].menuClass) << "stop " << i;
        EXPECT_EQ(menu["tag"], 300);
        EXPECT_TRUE(dumps[i]["modal"].is_null()) << "stop " << i;
    }
    // The top menu offers its items with their captions.
    bool practice = false;
    for (const nlohmann::json& item : dumps[0]["menu"]["items"]) {
        practice = practice || (item["tag"] == 400 && item["label"] == "Practice Mode");
    }
    EXPECT_TRUE(practice) << dumps[0]["menu"].dump();
    EXPECT_EQ(dumps[2]["stage"], 0) << "stage 1-1 was chosen";
    EXPECT_EQ(dumps[3]["state"], "start");
    EXPECT_GE(dumps[3]["sound"]["bgm"], 0) << "the music menu started the music";
    EXPECT_EQ(dumps[4]["state"], "active");
    EXPECT_GT(dumps[4]["score"], 0) << "the bot scored";
    EXPECT_EQ(dumps[5]["state"], "idle");
    EXPECT_GE(dumps[5]["score"], dumps[4]["score"]);
    EXPECT_EQ(dumps[5]["menu"]["state"], "open");
    EXPECT_EQ(dumps[6]["state"], "idle");

    // The game left its best score in the saved data.
    const nlohmann::json data = savedData();
    bool best = false;
    for (const auto& [key, value] : data.items()) {
        best = best || (value.is_number() && key.rfind("highScore_", 0) == 0 &&
                        value.get<long>() == dumps[5]["score"].get<long>());
    }
    EXPECT_TRUE(best) << data.dump();
}

TEST_F(MenuJourneyTest, AFreshInstallIsTaughtByTheWholeTutorialAndArrivesHome) {
    saveData("{}");
    std::ostringstream script;
    for (const TutorialStop& stop : kTutorial) {
        script << "at " << stop.time << " dump\nat " << stop.time + 0.05 << " " << stop.action
               << "\n";
    }
    const ShellRun result = runScript("tutorial", script.str(), "");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<nlohmann::json> dumps = readDump("tutorial.jsonl");
    ASSERT_EQ(dumps.size(), std::size(kTutorial));
    for (size_t i = 0; i < dumps.size(); ++i) {
        const nlohmann::json& tutorial = dumps[i]["tutorial"];
        EXPECT_EQ(tutorial["running"], kTutorial[i].stage >= 0) << "stop " << i;
        if (kTutorial[i].stage >= 0) {
            EXPECT_EQ(tutorial["stage"], kTutorial[i].stage) << "stop " << i;
            EXPECT_EQ(dumps[i]["modal"]["class"], "CTilvModalTutorial") << "stop " << i;
        }
    }
    const nlohmann::json& home = dumps.back();
    ASSERT_TRUE(home["menu"].is_object());
    EXPECT_EQ(home["menu"]["class"], "CTilvMenuTop");
    EXPECT_GE(home["menu"]["items"].size(), 3u) << "the full top menu";
    EXPECT_EQ(home["modal"]["class"], "CTilvModalCommon") << "the greeting";
}

// After the tutorial Try Mode is locked behind "+1" (starting the tutorial locked it); the
// desktop host's own "+1" button over the dialog opens it.
TEST_F(MenuJourneyTest, AfterTheTutorialTheHostsPlusOneButtonOpensTryMode) {
    saveData("{}");
    std::ostringstream out;
    // The whole tutorial but its quit.
    for (size_t i = 0; i + 1 < std::size(kTutorial); ++i) {
        out << "at " << kTutorial[i].time + 0.05 << " " << kTutorial[i].action << "\n";
    }
    const double end = kTutorial[std::size(kTutorial) - 1].time;
    out << "at " << end << " dump\n"                // home, with the greeting
        << "at " << end + 0.05 << " tapitem 400\n"  // its OK
        << "at " << end + 2.0 << " dump\n"          // Try Mode locked
        << "at " << end + 2.05 << " tapitem 401\n"  // the "+1" dialog
        << "at " << end + 4.0 << " dump\n"          // the host's button over it
        << "at " << end + 4.05 << " tap 160 278\n"  // where the dump says it is
        << "at " << end + 7.0 << " dump\n"
        << "at " << end + 7.05 << " quit\n";
    const ShellRun result = runScript("tutorial-plus-one", out.str(), "");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<nlohmann::json> dumps = readDump("tutorial-plus-one.jsonl");
    ASSERT_EQ(dumps.size(), 4u);
    const auto tryItem = [](const nlohmann::json& d) {
        for (const nlohmann::json& item : d["menu"]["items"]) {
            if (item["tag"] == 401) {
                return item;
            }
        }
        return nlohmann::json();
    };
    EXPECT_EQ(dumps[0]["modal"]["class"], "CTilvModalCommon") << "the greeting";
    ASSERT_TRUE(tryItem(dumps[1]).is_object()) << dumps[1]["menu"].dump();
    EXPECT_EQ(tryItem(dumps[1])["locked"], true);
    EXPECT_EQ(dumps[2]["modal"]["class"], "CTilvModalPlusOneLock");
    const nlohmann::json& button = dumps[2]["host"]["plusOneButton"];
    ASSERT_TRUE(button.is_object()) << dumps[2]["host"].dump();
    EXPECT_NEAR(button["x"].get<double>(), 160.0, 2.0);
    EXPECT_NEAR(button["y"].get<double>(), 278.0, 2.0);
    EXPECT_TRUE(dumps[3]["modal"].is_null());
    EXPECT_EQ(dumps[3]["menu"]["class"], "CTilvMenuTop");
    ASSERT_TRUE(tryItem(dumps[3]).is_object()) << dumps[3]["menu"].dump();
    EXPECT_EQ(tryItem(dumps[3])["locked"], false) << "Try Mode is open";
}

TEST_F(MenuJourneyTest, ScreenshotsOfEveryScreenWhenAsked) {
    const char* dir = std::getenv("KOBETA_SHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        GTEST_SKIP() << "KOBETA_SHOT_DIR is not set";
    }
    fs::create_directories(dir);
    const auto expectShots = [&](const auto& stops, const char* language, const char* screen) {
        for (const Stop& stop : stops) {
            if (stop.shot != nullptr) {
                const fs::path shot = fs::path(dir) / (std::string(language) + "-" + screen + "-" +
                                                       stop.shot + ".png");
                EXPECT_TRUE(fs::exists(shot)) << shot;
            }
        }
    };
    for (const char* language : {"en", "ja"}) {
        for (const char* screen : {"640x1136", "320x568"}) {
            saveData(kPlayedData);
            run(kJourney, language, screen, dir);
            expectShots(kJourney, language, screen);
            saveData(kPlayedData);
            run(kTour, language, screen, dir);
            expectShots(kTour, language, screen);
            saveData("{}");
            run(kFirstSteps, language, screen, dir);
            expectShots(kFirstSteps, language, screen);
        }
    }
}

}  // namespace
