/*
 * Runs HTTP requests through the browser's fetch and hands their answers to the queue of the base
 * class. send() puts a Transfer into m_running and starts it; the browser later calls onDone(),
 * which passes it to finish(), where the response is filled and queued and the transfer dropped.
 * Requests that are refused or cannot start go to the same queue, so poll() delivers those
 * failures too. A started fetch is closed before its Transfer is destroyed, because the browser's
 * side holds a raw pointer to it.
 */
#include "engine/platform/web/WebFetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct WebFetchHttpClient::Transfer {
    Transfer(WebFetchHttpClient& owner, HttpRequest* request) : client(owner), response(request) {}

    WebFetchHttpClient& client;
    HttpResponse response;
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;  // being closed on purpose: its error call-back means nothing
    // The body must outlive the transfer (the browser reads it later); the headers are copied.
    std::string body;
};

namespace {

constexpr int kFirstSuccessStatus = 200;
constexpr int kFirstNonSuccessStatus = 300;

// "Name: value" lines as the name, value pairs fetch takes; a line without a name is left out.
std::vector<std::string> headerPairs(const std::vector<std::string>& lines) {
    // Only the first colon splits, so a value may hold more of them, and spaces before the value
    // go: "Accept: text/plain" gives "Accept" and "text/plain", while "X-Empty:" gives "X-Empty"
    // and an empty value.
    std::vector<std::string> pairs;
    for (const std::string& line : lines) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            continue;
        }
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        pairs.push_back(line.substr(0, colon));
        pairs.push_back(value == std::string::npos ? std::string() : line.substr(value));
    }
    return pairs;
}

}  // namespace

WebFetchHttpClient::WebFetchHttpClient() = default;

WebFetchHttpClient::~WebFetchHttpClient() {
    cancelAll();
}

void WebFetchHttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        return;
    }
    auto transfer = std::make_unique<Transfer>(*this, request);
    const std::string& url = request->getUrl();
    if (std::string refused = schemeRefusal(url); !refused.empty()) {
        transfer->response.setError(std::move(refused));
        queueAnswer(std::move(transfer->response));
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const bool post = request->getMethod() == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    if (post) {
        transfer->body = request->getRequestData();
        attributes.requestData = transfer->body.data();
        attributes.requestDataSize = transfer->body.size();
    }
    const std::vector<std::string> pairs = headerPairs(request->getHeaders());
    // These pointers lead into the strings of `pairs`, which must stay alive and unchanged until
    // emscripten_fetch() has returned; the null pointer added last ends the list.
    std::vector<const char*> headers;
    for (const std::string& part : pairs) {
        headers.push_back(part.c_str());
    }
    headers.push_back(nullptr);
    attributes.requestHeaders = headers.data();
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs =
        static_cast<unsigned long>(std::max(getConnectTimeoutMs(), getTotalTimeoutMs(*request)));
    attributes.userData = transfer.get();
    attributes.onsuccess = &WebFetchHttpClient::onDone;
    attributes.onerror = &WebFetchHttpClient::onDone;
    // The vector owns the transfer through a pointer, so this reference and userData stay valid
    // when m_running grows or other entries are erased.
    Transfer& running = *transfer;
    m_running.push_back(std::move(transfer));
    // The browser answers from its event loop, never inside this call.
    running.fetch = emscripten_fetch(&attributes, url.c_str());
    if (running.fetch == nullptr) {
        running.response.setError("could not start an HTTP transfer");
        queueAnswer(std::move(running.response));
        m_running.pop_back();
    }
}

void WebFetchHttpClient::onDone(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // Closing an unfinished fetch can report it as an error, which arrives here while the closer
    // is still at work; the flag keeps that transfer from being finished as well.
    if (transfer == nullptr || transfer->closing) {
        return;
    }
    transfer->client.finish(*transfer, *fetch);
}

void WebFetchHttpClient::finish(Transfer& transfer, const emscripten_fetch_t& fetch) {
    HttpResponse& response = transfer.response;
    const int status = fetch.status;
    response.setStatusCode(status);
    if (fetch.numBytes > kMaxBodyBytes) {
        response.setError("response body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    } else {
        // An answer such as 404 keeps its status and body but counts as failed, with "HTTP status
        // 404" as its error; 204 succeeds, with or without data.
        response.setSucceeded(status >= kFirstSuccessStatus && status < kFirstNonSuccessStatus);
        if (fetch.data != nullptr) {
            response.setBody(std::string(fetch.data, static_cast<std::size_t>(fetch.numBytes)));
        }
        if (status == 0) {
            response.setError("no answer (network, refused address, time-out or cross-origin)");
        } else if (!response.isSucceeded()) {
            response.setError("HTTP status " + std::to_string(status));
        }
    }
    // The flag must be up before the close, which may call onDone() again. After the close `fetch`
    // must not be read: its status and data were copied above.
    transfer.closing = true;
    emscripten_fetch_close(transfer.fetch);
    transfer.fetch = nullptr;
    auto it = std::find_if(m_running.begin(), m_running.end(),
                           [&](const auto& t) { return t.get() == &transfer; });
    if (it != m_running.end()) {
        queueAnswer(std::move(transfer.response));
        m_running.erase(it);  // `transfer` with it
    }
}

void WebFetchHttpClient::poll() {
    deliverAnswers();
}

void WebFetchHttpClient::cancelAll() {
    // Each transfer is flagged and closed while m_running still owns it, so a call-back set off by
    // the close finds a live Transfer and returns without changing the vector during this loop.
    for (auto& transfer : m_running) {
        transfer->closing = true;
        if (transfer->fetch != nullptr) {
            emscripten_fetch_close(transfer->fetch);
        }
    }
    m_running.clear();
    dropAnswers();
}

std::size_t WebFetchHttpClient::getPendingCount() const {
    // finish() moves an answer from the first group to the second, so a request is not counted
    // twice.
    return m_running.size() + getQueuedAnswerCount();
}

}  // namespace eng
