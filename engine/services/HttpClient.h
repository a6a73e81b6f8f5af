#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace eng {

// Asynchronous HTTP without threads in the game: send() only queues, and the
// platform calls poll() once per frame on the main thread, which moves the
// transfers on and runs the call-backs of finished ones. A call-back never runs
// inside send(), and a request sent during a poll is answered by a later poll.
// Every request sent is answered exactly once, unless cancelled.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutMs = 5000;
    static constexpr int kDefaultTotalTimeoutMs = 10000;

    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Takes a reference to the request until its call-back has run.
    virtual void send(HttpRequest* request) = 0;
    virtual void poll() = 0;
    // Drops every pending request; their call-backs never run. Safe inside a call-back.
    virtual void cancelAll() = 0;
    // Requests sent and not yet answered or cancelled.
    virtual std::size_t getPendingCount() const = 0;
    // Waits up to `milliseconds` for a transfer in flight to move on; returns at once when none
    // is, or when the client cannot wait. For loops that step far faster than real time.
    virtual void waitForProgress(int milliseconds) { (void)milliseconds; }

    // For requests sent afterwards; values below 1 ms are refused (logged).
    void setConnectTimeoutMs(int milliseconds);
    int getConnectTimeoutMs() const { return m_connectTimeoutMs; }
    void setTotalTimeoutMs(int milliseconds);
    int getTotalTimeoutMs() const { return m_totalTimeoutMs; }
    // The request's own total timeout when it has one, else the client's.
    int getTotalTimeoutMs(const HttpRequest& request) const {
        return request.getTotalTimeoutMs() > 0 ? request.getTotalTimeoutMs() : m_totalTimeoutMs;
    }

    // The process-wide client, installed by the platform at start-up; until
    // then (and after setShared(nullptr)) an offline client that fails every
    // request. Do not replace it from inside one of its own call-backs.
    static void setShared(std::unique_ptr<HttpClient> client);
    static HttpClient& getShared();

protected:
    HttpClient() = default;
    // Runs the request's call-back, if it has one.
    void deliver(HttpResponse& response);
    // Why a client does not fetch `url` (only http and https, in any case, are fetched); empty
    // when it does.
    static std::string schemeRefusal(const std::string& url);

    // Keeps a finished answer for the next deliverAnswers(), never delivered on the spot.
    void queueAnswer(HttpResponse response);
    // The poll's last step: hands the queued answers to their call-backs, in order. Answers queued
    // by a call-back (a request it sends) wait for a later poll; a call-back that cancels drops
    // the rest. Does nothing when called from inside a call-back.
    void deliverAnswers();
    // For cancelAll(): drops the queued answers and stops a delivery under way.
    void dropAnswers();
    std::size_t getQueuedAnswerCount() const { return m_answers.size(); }
    // True while deliverAnswers() runs call-backs: a poll from one of them must not step again.
    bool isDelivering() const { return m_delivering; }

private:
    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    int m_totalTimeoutMs = kDefaultTotalTimeoutMs;
    std::vector<HttpResponse> m_answers;
    unsigned m_cancellations = 0;
    bool m_delivering = false;
};

}  // namespace eng
