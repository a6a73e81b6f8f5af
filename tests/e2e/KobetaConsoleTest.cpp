// What the kobeta executable says on the console when it starts, and what a windowed run keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/desktop/WindowPlacement.h"
#include "tests/e2e/KobetaFixture.h"

namespace {

namespace fs = std::filesystem;

// Unlike the one-argument run of KobetaFixture, which it hides, the run here adds no --headless,
// so each test says for itself whether a window may open.
class KobetaConsoleTest : public KobetaFixture {
protected:
    // The configuration address fails at once (nothing listens on port 0), so its debug lines
    // come within a frame.
    KobetaConsoleTest() { remoteConfig = "http://127.0.0.1:0/kx003.json"; }

    // Runs kobeta with `environment` (env(1) arguments) before it.
    ShellRun run(const std::string& environment, const std::string& args) const {
        // Successive runs in one test share the folder's "data", so a later run starts from what
        // an earlier one saved. An empty `environment` leaves a bare env, which simply starts the
        // executable.
        return ShellRun::run(command("env " + environment, "data", args) + " 2>&1");
    }
};

// None named, or one named that nothing answers on (a stale DISPLAY): the game would otherwise
// run on, unseen, until killed.
TEST_F(KobetaConsoleTest, WithoutADisplayItSaysHowToPlayAndStops) {
    for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987"}) {
        SCOPED_TRACE(environment);
        const ShellRun r = run(environment, "--frames 600 --start practice:0");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("desktop session"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }

    // Headless needs no display.
    const ShellRun headless =
        run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--headless --frames 2");
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
}

TEST_F(KobetaConsoleTest, DebugLinesOnlyWhenVerbose) {
    struct Case {
        const char* environment;
        const char* args;
        bool debugLines;
    };
    // The quiet cases unset KOBETA_VERBOSE or set it to 0, so a value exported in the tester's
    // shell cannot leak in. The last two show that the option and the variable each suffice alone.
    const Case cases[] = {
        {"-u KOBETA_VERBOSE", "", false},
        {"KOBETA_VERBOSE=0", "", false},
        {"-u KOBETA_VERBOSE", "--verbose", true},
        {"KOBETA_VERBOSE=1", "", true},
    };
    for (const Case& c : cases) {
        const ShellRun r = run(c.environment, std::string("--headless --frames 5 ") + c.args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        for (const char* line : {"Failed", "currentVersion 1.0.0 -> 100", "latestVersion  -> 0"}) {
            // Comparing with debugLines checks both directions: a verbose run must print all three
            // lines, a quiet one none of them.
            EXPECT_EQ(r.output.find(line) != std::string::npos, c.debugLines)
                << c.environment << " " << c.args << ": " << line << "\n"
                << r.output;
        }
        // A quiet run must print nothing at all, which also catches messages not listed above.
        if (!c.debugLines) {
            EXPECT_EQ(r.output, "") << c.environment << " " << c.args;
        }
    }
}

TEST_F(KobetaConsoleTest, AWindowedRunKeepsItsPlaceBesideTheSavedDataAndOpensThereNextTime) {
    const fs::path file = folder() / "data" / "window.json";
    fs::create_directories(file.parent_path());
    // The placement is written before the start, so finding 360x640 at 10,20 afterwards means the
    // run kept it rather than replacing it with a default of its own.
    std::ofstream(file) << R"({"x":10,"y":20,"width":360,"height":640,"fullscreen":false})";
    // SDL's offscreen driver gives the run a window without a display, so --headless is left out
    // and the windowed path is taken.
    const ShellRun r = run("SDL_VIDEODRIVER=offscreen", "--frames 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto kept = eng::WindowPlacement::load(file.string());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 360);
    EXPECT_EQ(kept->height, 640);
    EXPECT_EQ(kept->x, 10);
    EXPECT_EQ(kept->y, 20);
    std::ifstream saved(folder() / "data" / "UserDefault.json");
    const std::string store((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(store.find("width"), std::string::npos) << "not a key of the saved data";

    // Headless runs and screenshots leave it alone.
    fs::remove(file);
    // The file was removed first, so its absence afterwards shows that the headless run did not
    // write one.
    ASSERT_EQ(run("", "--headless --frames 2").exitCode, 0);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
