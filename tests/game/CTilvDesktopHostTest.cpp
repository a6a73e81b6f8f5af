/*
 * Exercises the desktop host through its outside effects: a fake xdg-open at the front of PATH
 * writes down its arguments, and captured stderr shows the analytics lines. Tests that go through
 * CTilvCommonNative call registerMethods() first, so that the desktop host answers. PATH and the
 * log switches outlive a single test, so they are put back after use.
 */
#include "game/platform/CTilvDesktopHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "game/app/BuildConfig.h"
#include "game/platform/CTilvCommonNative.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

class CTilvDesktopHostTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        // A stand-in opener that records how many arguments it got and the first.
        const auto bin = std::filesystem::path(resourceRoot()) / "bin";
        std::filesystem::create_directories(bin);
        m_record = (std::filesystem::path(resourceRoot()) / "opened.txt").string();
        const auto opener = bin / "xdg-open";
        // The script writes a .part file and then renames it, so once the record exists it is
        // complete and the polling reader can't pick up half of it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" + m_record +
                                     ".part\" && mv \"" + m_record + ".part\" \"" + m_record +
                                     "\"\n";
        ::chmod(opener.c_str(), 0755);
        // getenv gives null when PATH is unset, and a std::string must not be built from null.
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (bin.string() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ServicesTestBase::TearDown();
    }

    // What the opener recorded, once it has run (it runs detached).
    std::string waitForRecord() {
        // Gives up after 500 waits of 10 ms, about five seconds. With no record the stream fails
        // to open and the result is an empty string, so the caller's comparison fails instead of
        // hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(m_record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(m_record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_record;
    std::string m_oldPath;
};

TEST_F(CTilvDesktopHostTest, OnlyWebAddressesAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    // The scheme matches in any letter case but must start the address and have both slashes; a
    // newline or the 0x7F control character rules out an otherwise good address.
    const Case cases[] = {
        {"https://kobeta.example/", true},      {"http://kobeta.example/a?b=1&c=2", true},
        {"HTTPS://kobeta.example/", true},      {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"-https://kobeta.example/", false},
        {"https:/kobeta.example/", false},      {"", false},
        {"https://kobeta.example/\nrm", false}, {"https://kobeta.example/\x7F", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTilvDesktopHost::isOpenableUrl(c.address), c.openable) << c.address;
    }
    const bool wasMuted = eng::setLogMuted(true);
    EXPECT_FALSE(CTilvDesktopHost::openUrl("file:///etc/passwd"));
    eng::setLogMuted(wasMuted);
}

TEST_F(CTilvDesktopHostTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    CTilvDesktopHost::registerMethods();
    // A shell would split this at the semicolon and ampersand and run the substitutions; a record
    // of "1" plus the unchanged text shows that none of it was interpreted.
    const std::string address = "https://kobeta.example/?a=1;touch x&b=$(id) `id` 'q'";
    CTilvCommonNative::openUrl(address);
    EXPECT_EQ(waitForRecord(), "1\n" + address + "\n");
    EXPECT_EQ(CTilvCommonNative::getVersionNo(), BuildConfig::kVersion);
}

TEST_F(CTilvDesktopHostTest, AnalyticsStayOnTheMachineAsDebugLines) {
    CTilvDesktopHost::registerMethods();
    for (const bool verbose : {false, true}) {
        const bool was = eng::setLogVerbose(verbose);
        ::testing::internal::CaptureStderr();
        CTilvCommonNative::sendScreenGoogleAnalytics("MenuTop");
        CTilvCommonNative::sendEventGoogleAnalytics("click", "MenuTop", "mode", 0);
        // Fetching the text also ends the capture, so each pass sees its own output alone.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        eng::setLogVerbose(was);
        if (verbose) {
            EXPECT_NE(printed.find("analytics: screen MenuTop"), std::string::npos) << printed;
            EXPECT_NE(printed.find("analytics: event click / MenuTop / mode / 0"),
                      std::string::npos)
                << printed;
        } else {
            EXPECT_EQ(printed, "") << "quiet unless asked";
        }
    }
}

}  // namespace
