/*
 * Checks that HTTP clients answer requests from poll() and never from send(), in the order sent,
 * and that call-backs may themselves send, poll or cancel. OfflineHttpClient covers the failing
 * answers, the shared instance and the timeouts, while a small subclass exposes the queue of the
 * base class on its own. The fixture's send() and poll() work as a pair: one attaches a call-back
 * that records each answer, the other marks the time during which answers may arrive.
 */
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/services/OfflineHttpClient.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::OfflineHttpClient;

// Holds copies of what a response said, so the checks can run after the call-back without keeping
// the response. `duringPoll` tells whether the answer arrived inside the fixture's poll().
struct Answer {
    std::string tag;
    bool succeeded;
    int status;
    std::string error;
    bool duringPoll;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The shared client and the autorelease pool outlive a test. Resetting the first brings back
    // the default client, and clearing the second releases the requests made with
    // HttpRequest::create().
    void TearDown() override {
        HttpClient::setShared(nullptr);
        eng::AutoreleasePool::getInstance().clear();
    }

    void send(HttpClient& client, const std::string& tag) {
        auto* request = new HttpRequest();
        request->setUrl("http://127.0.0.1:9/" + tag);
        request->setTag(tag);
        // The call-back captures the fixture, so it must not run after the test has ended.
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            answers.push_back({response->getHttpRequest()->getTag(), response->isSucceeded(),
                               response->getStatusCode(), response->getError(), polling});
        });
        client.send(request);
        request->release();  // the client holds its own reference
    }
    void poll(HttpClient& client) {
        // The flag is set only around the client's poll(), so an answer given directly from send()
        // would be recorded with false.
        polling = true;
        client.poll();
        polling = false;
    }

    std::vector<Answer> answers;
    bool polling = false;
};

TEST_F(HttpClientTest, DefaultSharedClientFailsEveryRequestOnTheNextPoll) {
    HttpClient& client = HttpClient::getShared();
    EXPECT_NE(dynamic_cast<OfflineHttpClient*>(&client), nullptr);
    send(client, "a");
    send(client, "b");
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.getPendingCount(), 2u);
    poll(client);
    // The second poll must add nothing: two answers in total show that each request is answered
    // once.
    poll(client);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.succeeded);
        // No server replied, so there is no HTTP status to report.
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.error, OfflineHttpClient::kError);
        EXPECT_TRUE(answer.duringPoll);
    }
    EXPECT_EQ(answers[0].tag, "a");
    EXPECT_EQ(answers[1].tag, "b");
    EXPECT_EQ(client.getPendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestsSentFromACallBackAreAnsweredByALaterPoll) {
    OfflineHttpClient client;
    auto* request = HttpRequest::create();
    int calls = 0;
    request->setResponseCallback([&](HttpClient* from, HttpResponse*) {
        EXPECT_EQ(from, &client);
        // Only the first call sends. The new request carries the fixture's own call-back, so its
        // answer lands in `answers` and does not raise `calls`.
        if (++calls == 1) {
            send(client, "again");
        }
    });
    client.send(request);
    // create() leaves its reference to the pool. Emptying the pool before the poll proves that the
    // client keeps the request alive by itself.
    eng::AutoreleasePool::getInstance().clear();
    poll(client);
    EXPECT_EQ(calls, 1);
    // The request sent during the first poll is still waiting; answering it at once could keep a
    // poll running forever if each answer sent another request.
    EXPECT_TRUE(answers.empty());
    poll(client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].tag, "again");
}

TEST_F(HttpClientTest, CancelAllDropsPendingCallBacksEvenMidPoll) {
    OfflineHttpClient client;
    send(client, "dropped");
    client.cancelAll();
    poll(client);
    EXPECT_TRUE(answers.empty());

    auto* first = HttpRequest::create();
    // Cancels while the second request is still queued behind this one in the same poll.
    first->setResponseCallback([&](HttpClient* from, HttpResponse*) { from->cancelAll(); });
    client.send(first);
    send(client, "after the cancel");
    poll(client);
    // Polling again shows that the cancelled request was dropped and not merely put off.
    poll(client);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.getPendingCount(), 0u);
}

// The delivery loop every client shares, with nothing else around it: each request is answered
// on the next poll.
class QueuedAnswersClient : public HttpClient {
public:
    // The response is built and queued at the moment of sending, with no transport in between, so
    // the pending count is simply the length of the queue.
    void send(HttpRequest* request) override { queueAnswer(HttpResponse(request)); }
    void poll() override { deliverAnswers(); }
    void cancelAll() override { dropAnswers(); }
    std::size_t getPendingCount() const override { return getQueuedAnswerCount(); }
};

TEST_F(HttpClientTest, TheDeliveryLoopSurvivesCallBacksThatSendPollOrCancel) {
    enum class Step { Send, Poll, Cancel };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // what the call-back of "a" does; "b" was sent after "a"
        std::string firstPoll;    // the tags answered by the first poll, in order
        std::string secondPoll;   // and by the second
    };
    // "a" is recorded before its steps run, so it appears in every first poll. A request sent by
    // the call-back waits for the second poll even if the call-back polls too, and that nested
    // poll must not make "b" appear twice. Cancelling drops what is queued at that moment: "b"
    // always, and "c" only if it was sent before the cancel.
    const Case cases[] = {
        {"nothing", {}, "ab", ""},
        {"sends", {Step::Send}, "ab", "c"},
        {"sends, then polls", {Step::Send, Step::Poll}, "ab", "c"},
        {"cancels", {Step::Cancel}, "a", ""},
        {"cancels, then sends", {Step::Cancel, Step::Send}, "a", "c"},
        {"sends, then cancels", {Step::Send, Step::Cancel}, "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueuedAnswersClient client;
        std::string answered;
        const auto record = [&answered](HttpClient*, HttpResponse* response) {
            answered += response->getHttpRequest()->getTag();
        };
        // The creator's reference is released right after sending, so from then on the request
        // lives only through the client.
        const auto sendTagged = [&](const std::string& tag,
                                    const HttpRequest::ResponseCallback& then) {
            auto* request = new HttpRequest();
            request->setTag(tag);
            request->setResponseCallback(then);
            client.send(request);
            request->release();
        };
        // Captures this iteration's locals by reference, which holds because both polls happen
        // before the iteration ends.
        sendTagged("a", [&](HttpClient* from, HttpResponse* response) {
            record(from, response);
            for (Step step : c.steps) {
                switch (step) {
                    case Step::Send:
                        sendTagged("c", record);
                        break;
                    case Step::Poll:
                        from->poll();
                        break;
                    case Step::Cancel:
                        from->cancelAll();
                        break;
                }
            }
        });
        sendTagged("b", record);
        client.poll();
        EXPECT_EQ(answered, c.firstPoll);
        // Every tag is one letter, so the length of the expected string is also the number of
        // requests still pending.
        EXPECT_EQ(client.getPendingCount(), c.secondPoll.size());
        // Emptied so that the next comparison sees the second poll's answers alone.
        answered.clear();
        client.poll();
        EXPECT_EQ(answered, c.secondPoll);
        EXPECT_EQ(client.getPendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, SharedClientCanBeReplacedAndRestored) {
    auto owned = std::make_unique<OfflineHttpClient>();
    // The address is taken before ownership moves into setShared. After the reset it is only
    // compared, never dereferenced, as the client may be gone.
    HttpClient* installed = owned.get();
    HttpClient::setShared(std::move(owned));
    EXPECT_EQ(&HttpClient::getShared(), installed);
    HttpClient::setShared(nullptr);
    EXPECT_NE(&HttpClient::getShared(), installed);
    EXPECT_NE(dynamic_cast<OfflineHttpClient*>(&HttpClient::getShared()), nullptr);
}

TEST_F(HttpClientTest, TimeoutsHaveDefaultsAndRefuseNonPositiveValues) {
    OfflineHttpClient client;
    EXPECT_EQ(client.getConnectTimeoutMs(), 5000);
    EXPECT_EQ(client.getTotalTimeoutMs(), 10000);
    client.setConnectTimeoutMs(250);
    client.setTotalTimeoutMs(300);
    // Muted only around the two refused calls, then put back to its former state so that other
    // tests log as before.
    const bool wasMuted = eng::setLogMuted(true);
    client.setConnectTimeoutMs(0);
    client.setTotalTimeoutMs(-1);
    eng::setLogMuted(wasMuted);
    // A refused value leaves the last accepted one in place, 250 and 300, and does not bring back
    // the defaults of 5000 and 10000.
    EXPECT_EQ(client.getConnectTimeoutMs(), 250);
    EXPECT_EQ(client.getTotalTimeoutMs(), 300);
}

}  // namespace
