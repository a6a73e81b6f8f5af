/*
 * Gives each test a private folder and turns short argument strings into complete kobeta command
 * lines. SetUp must run first, because every path is built from the folder it chooses; TearDown
 * deletes that folder with all that the runs left in it. Tests write scripts or saved data, start
 * the executable through ShellRun, then read the dumps and saved data back as JSON.
 */
#include "tests/e2e/KobetaFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {
constexpr const char* kSaveFile = "data/UserDefault.json";
}  // namespace

void KobetaFixture::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests are named "Suite/Name/0": one folder level all the same.
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test processes running at the same time apart; the removal below clears
    // leftovers of an earlier process that had the same id.
    m_dir = std::filesystem::temp_directory_path() /
            ("kobeta-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
}

void KobetaFixture::reachServicesDirectly() {
    // Both spellings are in use. The change is made to this process, and the games started later
    // inherit it.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        ::unsetenv(name);
    }
}

void KobetaFixture::TearDown() {
    std::filesystem::remove_all(m_dir);
}

std::string KobetaFixture::path(const std::string& name) const {
    return (m_dir / name).string();
}

void KobetaFixture::writeFile(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = m_dir / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::vector<nlohmann::json> KobetaFixture::readDump(const std::string& name) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path(name));
    for (std::string line; std::getline(in, line);) {
        // A malformed or blank line makes parse throw, which fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

void KobetaFixture::saveData(const std::string& json) const {
    writeFile(kSaveFile, json);
}

nlohmann::json KobetaFixture::savedData() const {
    std::ifstream in(path(kSaveFile));
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string KobetaFixture::command(const std::string& front, const std::string& dataName,
                                   const std::string& args) const {
    // Paths and the address are quoted for the shell, while `args` is not, so it can hold several
    // options.
    return front + " " + KOBETA_EXE + " --data-dir '" + path(dataName) + "' --remote-config '" +
           remoteConfig + "' " + args;
}

ShellRun KobetaFixture::run(const std::string& args) const {
    return ShellRun::run(command("", "data", "--headless " + args) + " 2>&1");
}
