// Runs the kobeta executable headless, as replays, soak runs and the web tests do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class KobetaCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kobeta-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
    }

    // Runs kobeta headless with its data in the test's folder and no network.
    RunResult run(const std::string& args) const {
        const std::string command =
            std::string(KOBETA_EXE) + " --headless --data-dir '" + path("data") +
            "' --remote-config http://127.0.0.1:9/kx003.json " + args + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return result;
        }
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            result.output.append(buffer.data(), n);
        }
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::vector<nlohmann::json> readDump(const std::string& name) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path(name));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    fs::path m_dir;
};

TEST_F(KobetaCommandLineTest, BadInputStopsBeforeAnythingStarts) {
    const RunResult unknown = run("--bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--bogus'"), std::string::npos) << unknown.output;

    writeFile("bad.txt", "at 1 dump\nat 2 jump 3 4\n");
    const RunResult badScript = run("--script " + path("bad.txt"));
    EXPECT_EQ(badScript.exitCode, 2);
    EXPECT_NE(badScript.output.find("script line 2"), std::string::npos) << badScript.output;
    EXPECT_FALSE(fs::exists(path("data"))) << "nothing may start on bad input";

    const RunResult missing = run("--script " + path("none.txt"));
    EXPECT_EQ(missing.exitCode, 2);
}

TEST_F(KobetaCommandLineTest, ScriptDumpsStateAtItsTimesAndQuits) {
    writeFile("play.txt",
              "at 0.5 dump\n"
              "at 1.0 tap 160 100\n"
              "at 1.5 key back\n"
              "at 2.0 dump\n"
              "at 3.0 quit\n"
              "at 9.0 dump  # never reached\n");
    const RunResult result = run("--seed 7 --start practice:5 --script " + path("play.txt") +
                                 " --dump-state " + path("dump.jsonl"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto lines = readDump("dump.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 30);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["state"], "start");
    EXPECT_EQ(lines[0]["mode"], "practice");
    EXPECT_EQ(lines[0]["stage"], 5);
    EXPECT_EQ(lines[0]["practiceMode"], 0);
    EXPECT_EQ(lines[0]["level"], 2);
    EXPECT_EQ(lines[1]["frame"], 120);
    EXPECT_EQ(lines[1]["state"], "active") << "the start phase ends after just over a second";
    for (const char* key :
         {"paused", "timeScale", "combo", "comboTime", "menu", "modal", "tutorial", "drawCalls"}) {
        EXPECT_TRUE(lines[1].contains(key)) << key;
    }
    EXPECT_GT(lines[1]["drawCalls"].get<int>(), 0) << "the background is drawn";
    EXPECT_TRUE(fs::exists(path("data") + "/UserDefault.json"));
}

TEST_F(KobetaCommandLineTest, HeadlessScreenshotRendersTheBackground) {
    const RunResult result =
        run("--frames 10 --screenshot " + path("shot.png") + " --screenshot-frame 5");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 1136);
    // The gradient runs from a dark top to a lighter blue bottom.
    const unsigned char* top = pixels + (4 * w * 4 + w / 2) * 4;
    const unsigned char* bottom = pixels + ((h - 4) * w + w / 2) * 4;
    EXPECT_LT(top[2], bottom[2]);
    EXPECT_GT(bottom[2], 90);
    EXPECT_LT(top[0], 30);
    stbi_image_free(pixels);
}

}  // namespace
