/*
 * Checks the HTTP client built on libcurl against a small server on the loopback address that
 * gives prepared replies or none. A request is handed over with send and makes progress only while
 * the client is polled; its callback notes what arrived in a map, under a key chosen by the test.
 * The rules under test are that a request is answered once, from within poll and not from within
 * send, and that one cancelled or abandoned is not answered at all. Limits on body size,
 * redirects, time and address scheme are covered too.
 */
#include "engine/platform/posix/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "tests/engine/LoopbackHttpServer.h"

namespace {

using eng::CurlHttpClient;
using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

// What a callback saw. The status starts at -1 so that an answer that never came differs from one
// that came without a reply, which has status 0.
struct Answer {
    int calls = 0;
    bool duringPoll = true;
    bool succeeded = false;
    int status = -1;
    std::string body;
    std::string error;
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    static constexpr const char* kUserAgent = "probe/1.0";

    void SetUp() override {
        // Loopback only: a proxy from the environment must not see these requests.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(name);
        }
        // Short enough that a stuck transfer fails within the time pollUntilAnswered is ready to
        // wait.
        client.setTotalTimeoutMs(3000);
    }

    // Sends a GET whose answer is filed under the key. A limit of 0 leaves the client's own
    // time-out in force. The key must be new within the test, because the check at the end takes
    // an existing entry for an answer given too early.
    void send(const std::string& key, const std::string& url, int totalTimeoutMs = 0) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTotalTimeoutMs(totalTimeoutMs);
        request->setResponseCallback([this, key](HttpClient* from, HttpResponse* response) {
            EXPECT_EQ(from, &client);
            Answer& answer = answers[key];
            ++answer.calls;
            // Once false it stays false, so one delivery outside poll is remembered even if a
            // later one comes at the right time.
            answer.duringPoll = answer.duringPoll && polling;
            answer.succeeded = response->isSucceeded();
            answer.status = response->getStatusCode();
            answer.body = response->getBody();
            answer.error = response->getError();
        });
        sending = true;
        client.send(request);
        sending = false;
        // Gives up the test's own reference. The client has to hold one of its own until the
        // request is answered.
        request->release();
        EXPECT_EQ(answers.count(key), 0u) << key << " answered inside send";
    }

    // Polls like frames do until nothing is pending (bounded), then a few more
    // times to catch a second delivery.
    void pollUntilAnswered(int maxPolls = 1500) {
        // 1500 rounds of at least 2 ms allow about three seconds, so a request that is never
        // answered ends in a failed check and not in an endless loop.
        for (int i = 0; i < maxPolls && client.getPendingCount() > 0; ++i) {
            pollOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 5; ++i) {
            pollOnce();
        }
    }
    void pollOnce() {
        // The callback reads this flag to tell whether it was called from within poll.
        polling = true;
        client.poll();
        polling = false;
    }

    // Members are destroyed in reverse order, so the client ends its transfers before the server
    // goes away.
    LoopbackHttpServer server;
    CurlHttpClient client{kUserAgent};
    std::map<std::string, Answer> answers;
    bool polling = false;
    bool sending = false;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusBodyAndErrorExactlyOnce) {
    // One byte more than the client accepts, the smallest body that must be refused.
    const std::string big(CurlHttpClient::kMaxBodyBytes + 1, 'x');
    server.answer("/ok", LoopbackHttpServer::response(200, R"({"androidVersion": "1.2.4"})"));
    server.answer("/empty", LoopbackHttpServer::response(204, ""));
    server.answer("/error", LoopbackHttpServer::response(500, "busy"));
    // Promises 100 bytes and closes after 10. The status and the part that came are still handed
    // on, but the request counts as failed.
    server.answer("/truncated",
                  "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789");
    server.answer("/big-sized", LoopbackHttpServer::response(200, big));
    // Has no Content-Length, so the client can't refuse it from the headers and must count the
    // bytes as they arrive.
    server.answer("/big-unsized", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
    server.answer("/moved", "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n");
    server.answer("/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
    // Points at this server's own port, so a client that did follow the address would connect
    // here.
    server.answer("/to-ftp", "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" +
                                 std::to_string(server.getPort()) +
                                 "/x\r\nContent-Length: 0\r\n\r\n");
    struct Case {
        const char* path;
        bool succeeded;
        int status;
        const char* body;  // null: not checked
        const char* errorPart;
    };
    const Case cases[] = {
        {"/ok", true, 200, R"({"androidVersion": "1.2.4"})", ""},
        {"/empty", true, 204, "", ""},
        {"/missing", false, 404, "no such file", "404"},
        {"/error", false, 500, "busy", "500"},
        {"/truncated", false, 200, "0123456789", "remaining"},
        {"/big-sized", false, 200, nullptr, "larger than 1048576"},
        {"/big-unsized", false, 200, nullptr, "larger than 1048576"},
        {"/moved", true, 200, R"({"androidVersion": "1.2.4"})", ""},
        {"/loop", false, 302, nullptr, "redirects"},
        {"/to-ftp", false, 302, nullptr, "\"ftp\""},
    };
    // All requests are sent before the first poll, so the transfers run side by side and an answer
    // given to the wrong request would show.
    for (const auto& c : cases) {
        send(c.path, server.url(c.path));
    }
    pollUntilAnswered();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer& answer = answers[c.path];
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.duringPoll);
        EXPECT_EQ(answer.succeeded, c.succeeded);
        EXPECT_EQ(answer.status, c.status);
        if (c.body != nullptr) {
            EXPECT_EQ(answer.body, c.body);
        }
        // Success and an empty error text go together: a failure must say something, a success
        // nothing.
        EXPECT_EQ(answer.error.empty(), c.succeeded) << answer.error;
        EXPECT_NE(answer.error.find(c.errorPart), std::string::npos) << answer.error;
    }
    // The first request plus one for each redirect that is allowed; the next redirect is refused
    // without asking the server.
    EXPECT_EQ(server.getRequestCount("/loop"), 1 + static_cast<int>(CurlHttpClient::kMaxRedirects));
    EXPECT_EQ(server.getRequestCount("/x"), 0);
}

TEST_F(CurlHttpClientTest, RequestsCarryTheUserAgentTheClientWasGiven) {
    server.answer("/ok", LoopbackHttpServer::response(200, "{}"));
    server.answer("/moved", "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n");
    send("moved", server.url("/moved"));
    pollUntilAnswered();
    ASSERT_TRUE(answers["moved"].succeeded) << answers["moved"].error;
    // The redirect's target is asked with the same name.
    for (const char* path : {"/moved", "/ok"}) {
        // The line breaks on both sides make the whole header line match, not just a part of it.
        EXPECT_NE(server.getLastRequest(path).find("\r\nUser-Agent: probe/1.0\r\n"),
                  std::string::npos)
            << path << ":\n"
            << server.getLastRequest(path);
    }
}

TEST_F(CurlHttpClientTest, APostCarriesItsBodyAndHeadersAndIsNeverRedirected) {
    server.answer("/ok", LoopbackHttpServer::response(200, "{}"));
    server.answer("/moved", "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n");
    // Built by hand because send knows nothing of methods, bodies or headers. The callback writes
    // into a local Answer, which stays alive through the polling below.
    auto* request = new HttpRequest();
    request->setUrl(server.url("/moved"));
    request->setMethod(HttpRequest::Method::Post);
    request->setRequestData(R"({"score": 1})");
    request->setHeaders({"Authorization: Bearer secret", "Content-Type: application/json"});
    Answer answer;
    request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) {
        ++answer.calls;
        answer.status = response->getStatusCode();
        answer.succeeded = response->isSucceeded();
    });
    client.send(request);
    request->release();
    pollUntilAnswered();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.status, 302);
    EXPECT_FALSE(answer.succeeded);
    // The credential went to the address given and was not carried on to the redirect's target.
    EXPECT_EQ(server.getRequestCount("/ok"), 0);
    const std::string sent = server.getLastRequest("/moved");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // request begins with the POST line.
    EXPECT_EQ(sent.rfind("POST /moved HTTP/1.1\r\n", 0), 0u) << sent;
    // The length is that of {"score": 1}, 12 characters.
    for (const char* line :
         {"\r\nAuthorization: Bearer secret\r\n", "\r\nContent-Type: application/json\r\n",
          "\r\nContent-Length: 12\r\n"}) {
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in\n" << sent;
    }
}

TEST_F(CurlHttpClientTest, ServerThatNeverAnswersTimesOut) {
    server.staySilent("/silent");
    client.setTotalTimeoutMs(300);
    send("silent", server.url("/silent"));
    pollUntilAnswered();
    const Answer& answer = answers["silent"];
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.duringPoll);
    EXPECT_FALSE(answer.succeeded);
    // No reply line ever came, so there is no HTTP status to report and it reads 0.
    EXPECT_EQ(answer.status, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(answer.error.find("imed out"), std::string::npos) << answer.error;
}

// A request that waits for a long answer (a verified submission) sets its own limit; here a short
// one under a client that would wait a minute.
TEST_F(CurlHttpClientTest, ARequestsOwnTimeOutTakesThePlaceOfTheClients) {
    server.staySilent("/silent");
    // Far beyond the three seconds or so that the polling lasts. If the request's own 300 ms were
    // ignored, there would be no answer by then and the count of calls would be 0.
    client.setTotalTimeoutMs(60000);
    send("silent", server.url("/silent"), 300);
    pollUntilAnswered();
    const Answer& answer = answers["silent"];
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_NE(answer.error.find("imed out"), std::string::npos) << answer.error;
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.getPort()) + "/kx003.json";
    // Two schemes that are not allowed, an address with no scheme, and an empty one. libcurl by
    // itself guesses a protocol when the scheme is missing, so the client has to look at the
    // address before handing it over.
    for (const std::string& url :
         {std::string("file:///etc/hostname"), ftp,
          "127.0.0.1:" + std::to_string(server.getPort()) + "/ok", std::string()}) {
        send(url, url);
    }
    // The path has no prepared reply, so the 404 expected below proves that the server was really
    // asked.
    send("HTTP://", "HTTP://127.0.0.1:" + std::to_string(server.getPort()) + "/upper");
    pollUntilAnswered();
    EXPECT_EQ(answers.size(), 5u);
    for (const auto& [url, answer] : answers) {
        SCOPED_TRACE(url);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.duringPoll);
        if (url == "HTTP://") {
            EXPECT_EQ(answer.status, 404);  // upper-case schemes are still http
            continue;
        }
        EXPECT_FALSE(answer.succeeded);
        EXPECT_NE(answer.error.find("only http and https"), std::string::npos) << answer.error;
    }
    EXPECT_EQ(server.getRequestCount("/ok"), 0);
    EXPECT_EQ(server.getRequestCount("/kx003.json"), 0);
}

TEST_F(CurlHttpClientTest, RefusedRequestIsAnsweredOnTheNextPollNotInsideSend) {
    send("refused", "gopher://127.0.0.1/");
    // A refused request counts as pending although nothing is transferred, so a caller that polls
    // while something is pending will get its answer.
    EXPECT_EQ(client.getPendingCount(), 1u);
    pollOnce();
    EXPECT_EQ(answers["refused"].calls, 1);
    EXPECT_EQ(client.getPendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, CancelledRequestsAreNeverAnswered) {
    server.staySilent("/silent");
    server.answer("/ok", LoopbackHttpServer::response(200, "fine"));
    send("silent", server.url("/silent"));
    send("ok", server.url("/ok"));
    send("refused", "file:///etc/hostname");
    pollOnce();  // the refused one is answered; the others are under way
    client.cancelAll();
    EXPECT_EQ(client.getPendingCount(), 0u);
    // About a tenth of a second of further polls gives the reply to "/ok" time to arrive, so a
    // transfer that had survived the cancelling would be noticed.
    for (int i = 0; i < 50; ++i) {
        pollOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answers.count("silent"), 0u);
    EXPECT_EQ(answers.count("ok"), 0u);

    // Still usable afterwards.
    send("again", server.url("/ok"));
    pollUntilAnswered();
    EXPECT_EQ(answers["again"].body, "fine");
}

TEST_F(CurlHttpClientTest, DestroyingTheClientWithTransfersUnderWayIsClean) {
    server.staySilent("/silent");
    // Held by a pointer of its own so that it can be destroyed in the middle of the test, while
    // the fixture's client lives on.
    auto other = std::make_unique<CurlHttpClient>(kUserAgent);
    auto* request = new HttpRequest();
    bool called = false;
    request->setUrl(server.url("/silent"));
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    other->send(request);
    request->release();
    // Gets the transfer under way, so that the client is destroyed with a connection in use and
    // not just with a queued request.
    other->poll();
    // Destruction drops the request without calling back; a callback at this point would be given
    // a client that is half gone.
    other.reset();
    EXPECT_FALSE(called);
}

}  // namespace
