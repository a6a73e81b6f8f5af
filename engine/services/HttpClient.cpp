/*
 * Holds what HTTP clients share: the process-wide instance, the timeouts, the scheme check and the
 * queue of finished answers. A concrete client stores answers with queueAnswer(), and its poll()
 * calls deliverAnswers(), which runs the call-backs through deliver(). dropAnswers() raises a
 * counter that a running delivery compares, so a cancel also stops a batch already taken out.
 */
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/OfflineHttpClient.h"

namespace eng {

namespace {
std::unique_ptr<HttpClient>& sharedSlot() {
    static std::unique_ptr<HttpClient> client = std::make_unique<OfflineHttpClient>();
    return client;
}
}  // namespace

void HttpClient::setConnectTimeoutMs(int milliseconds) {
    if (milliseconds < 1) {
        log("HttpClient: refused connect timeout %d ms", milliseconds);
        return;
    }
    m_connectTimeoutMs = milliseconds;
}

void HttpClient::setTotalTimeoutMs(int milliseconds) {
    // Zero would mean "never time out" to the transfer layer: a silent server would hang forever.
    if (milliseconds < 1) {
        log("HttpClient: refused total timeout %d ms", milliseconds);
        return;
    }
    m_totalTimeoutMs = milliseconds;
}

void HttpClient::setShared(std::unique_ptr<HttpClient> client) {
    sharedSlot() = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}

HttpClient& HttpClient::getShared() {
    return *sharedSlot();
}

void HttpClient::deliver(HttpResponse& response) {
    HttpRequest* request = response.getHttpRequest();
    if (request == nullptr) {
        return;
    }
    // Copied: the call-back may replace itself on the request.
    const auto callback = request->getResponseCallback();
    if (callback) {
        callback(this, &response);
    }
}

std::string HttpClient::schemeRefusal(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0) {
        return {};
    }
    return "only http and https addresses are allowed: \"" + url + "\"";
}

void HttpClient::queueAnswer(HttpResponse response) {
    m_answers.push_back(std::move(response));
}

void HttpClient::deliverAnswers() {
    // A nested run would clear the flag at its end while the outer loop is still calling back.
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    // Taken out first: call-backs may send (answered by a later poll) or cancel.
    auto batch = std::move(m_answers);
    // A moved-from vector has no promised content, so it is emptied before call-backs add to it.
    m_answers.clear();
    const unsigned cancellations = m_cancellations;
    for (HttpResponse& response : batch) {
        // If the count was 3 at the start and a call-back cancels, it is now 4 and the remaining
        // answers are skipped.
        if (m_cancellations != cancellations) {
            break;
        }
        deliver(response);
    }
    m_delivering = false;
}

void HttpClient::dropAnswers() {
    m_answers.clear();
    ++m_cancellations;
}

}  // namespace eng
