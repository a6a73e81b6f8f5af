// The remote document served badly from 127.0.0.1, in every way a network can fail: the game
// still shows its first menu on time and plays, and says "Failed" where the request failed.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

constexpr const char* kPath = "/kx003.json";

// A player past the tutorial: the full top menu, no greeting.
constexpr const char* kPlayedData =
    R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true, "infomationVersionNumber": 124})";

// The first menu is checked at one second of the frame clock, then a practice game is played
// by the bot and checked well into its clock.
constexpr const char* kScript = R"(at 1.0 dump
at 3.0 tapitem 400
at 6.0 tapitem 401
at 8.5 tapitem 401
at 9.2 bot on
at 25.0 dump
at 25.05 quit
)";

std::string garbage(std::size_t bytes) {
    std::string out(bytes, '\0');
    uint32_t state = 20261224;
    for (char& c : out) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return out;
}

// A port on 127.0.0.1 where nothing listens: bound, then closed.
int refusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

enum class Serve { Refuse, Silent, Raw };

struct Case {
    const char* name;
    Serve serve;
    std::string raw;  // the whole answer, for Serve::Raw
    bool failed;      // the request fails: the design's "Failed" line
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Case> cases() {
    const std::string halfBody = R"({"androidVersion": "9.9.9", "reviewCheckCountBoderFirst": 3})";
    return {
        {"Refused", Serve::Refuse, "", true},
        {"NeverAnswers", Serve::Silent, "", false},
        {"NotFound", Serve::Raw, LoopbackHttpServer::response(404, "no such file"), true},
        {"ServerError", Serve::Raw, LoopbackHttpServer::response(500, "{}"), true},
        {"HalfABodyThenClosed", Serve::Raw,
         "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(halfBody.size() * 2) +
             "\r\nConnection: close\r\n\r\n" + halfBody,
         true},
        {"TenMegabytesOfGarbage", Serve::Raw,
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + garbage(10 * 1024 * 1024), true},
        {"ValidJsonOfWrongTypes", Serve::Raw,
         LoopbackHttpServer::response(
             200, R"({"androidVersion": 124, "reviewCheckCountBoderFirst": "7", "option00": [1],
                      "androidReviewTypeBgmLock": {"on": 1}, "iOsVersion": null})"),
         false},
        {"RedirectsInALoop", Serve::Raw,
         std::string("HTTP/1.1 302 Found\r\nLocation: ") + kPath +
             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         true},
    };
}

class RemoteConfigFaultTest : public KobetaFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        KobetaFixture::SetUp();
        saveData(kPlayedData);
        writeFile("script.txt", kScript);
    }
};

bool hasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

TEST_P(RemoteConfigFaultTest, FirstMenuOnTimeAGamePlaysAndFailuresAreLogged) {
    const Case& c = GetParam();
    LoopbackHttpServer server;
    if (c.serve == Serve::Silent) {
        server.staySilent(kPath);
    } else if (c.serve == Serve::Raw) {
        server.answer(kPath, c.raw);
    }
    const std::string url = c.serve == Serve::Refuse
                                ? "http://127.0.0.1:" + std::to_string(refusingPort()) + kPath
                                : server.url(kPath);
    remoteConfig = url;
    const ShellRun result = run("--verbose --seed 1 --lang en --script '" + path("script.txt") +
                                "' --dump-state '" + path("dump.jsonl") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 4000);

    const std::vector<nlohmann::json> dumps = readDump("dump.jsonl");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_LE(dumps[0]["frame"].get<int>(), 60);
    ASSERT_TRUE(dumps[0]["menu"].is_object());
    EXPECT_EQ(dumps[0]["menu"]["class"], "CTilvMenuTop");
    EXPECT_TRUE(dumps[0]["modal"].is_null()) << "no update prompt";
    EXPECT_EQ(dumps[1]["state"], "active");
    EXPECT_GT(dumps[1]["score"].get<int>(), 0) << "the bot played";
    if (c.serve != Serve::Refuse) {
        EXPECT_EQ(server.getRequestCount(kPath) > 0, true);
    }

    if (c.serve == Serve::Silent) {
        // The menu came and the game went on while the request was still waiting.
        EXPECT_EQ(dumps[0]["httpPending"], 1);
        return;
    }
    EXPECT_EQ(hasLine(result.output, "Failed"), c.failed) << result.output.substr(0, 4000);
    const std::string reasonLine = "remote configuration " + url + ": ";
    EXPECT_EQ(result.output.find(reasonLine) != std::string::npos, c.failed)
        << result.output.substr(0, 4000);
    if (!c.failed) {
        // Every value of the wrong type took its default.
        EXPECT_TRUE(hasLine(result.output, "androidVersion : ")) << result.output.substr(0, 4000);
        EXPECT_TRUE(hasLine(result.output, "m_reviewCheckCountBoderFirst : 10"))
            << result.output.substr(0, 4000);
        EXPECT_TRUE(hasLine(result.output, "androidReviewTypeBgmLock : 0"));
    }
    // Whatever the server sent, the log stays short.
    EXPECT_LT(result.output.size(), 64u * 1024u);
}

INSTANTIATE_TEST_SUITE_P(Network, RemoteConfigFaultTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
