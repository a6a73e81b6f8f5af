#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/ShellRun.h"

// A test that runs the kobeta executable: a fresh folder of its own, named after the test, for
// the scripts, the saved data and what the runs write; removed again after the test.
class KobetaFixture : public ::testing::Test {
protected:
    // A remote document nobody answers: nothing listens there, so the request fails at once.
    static constexpr const char* kNoRemote = "http://127.0.0.1:9/kx003.json";

    void SetUp() override;
    void TearDown() override;

    // For the tests whose games speak to a service of their own on loopback: no proxy named in
    // the environment may stand between the two.
    static void reachServicesDirectly();

    const std::filesystem::path& folder() const { return m_dir; }
    std::string path(const std::string& name) const;
    // Writes a file of the folder, making its own folder if needed.
    void writeFile(const std::string& name, const std::string& text) const;
    // The JSON lines of a dump file of the folder (none when it is missing).
    std::vector<nlohmann::json> readDump(const std::string& name) const;
    // The saved data of the runs in "data": written before, read after (discarded when unreadable).
    void saveData(const std::string& json) const;
    nlohmann::json savedData() const;

    // The command line of a run: `front` (env(1) and its settings) before the executable, then
    // its saved data in the folder's `dataName`, the remote document and `args`.
    std::string command(const std::string& front, const std::string& dataName,
                        const std::string& args) const;
    // Runs kobeta headless with its data in "data" and no network; its output, both streams.
    ShellRun run(const std::string& args) const;

    // The remote document of the runs to come.
    std::string remoteConfig = kNoRemote;

private:
    std::filesystem::path m_dir;
};
