/*
 * Sends HTTP requests through libcurl's multi interface and hands the answers back on the caller's
 * thread. send() builds a Transfer and, once start() accepts it, keeps it in m_running; a refused
 * one becomes a queued answer at once. Transfers advance only inside poll(), which turns finished
 * ones into responses, queues them and then delivers the queue, so it has to be called regularly.
 * waitForProgress() just sleeps until poll() is likely to find work.
 */
#include "engine/platform/posix/CurlHttpClient.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace eng {

// libcurl holds raw pointers to this object (write data, error buffer), so it must keep one
// address while its handle lives: it cannot be copied, and m_running holds it by unique_ptr.
struct CurlHttpClient::Transfer {
    explicit Transfer(HttpRequest* request) : response(request) {}
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        // The handle uses this list without copying it, so the list goes after the handle.
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    std::string body;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr const char* kAllowedSchemes = "http,https";

// The value travels through C varargs, so its type must be exactly the one the option expects:
// hence 1L and the casts at the calls.
template <typename T>
bool set(CURL* easy, CURLoption option, T value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string userAgent) : m_userAgent(std::move(userAgent)) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Must come before the multi handle is cleaned up: m_running itself would be destroyed only
    // after this body.
    cancelAll();
    if (m_multi != nullptr) {
        curl_multi_cleanup(m_multi);
    }
}

std::size_t CurlHttpClient::onBody(char* data, std::size_t size, std::size_t count,
                                   void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    const std::size_t bytes = size * count;
    // Counted as bytes arrive, so the cap holds even when no length was announced. A body of
    // exactly 1048576 bytes still passes.
    if (t.body.size() + bytes > kMaxBodyBytes) {
        t.bodyTooLarge = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

std::string CurlHttpClient::start(Transfer& transfer) {
    const std::string& url = transfer.response.getHttpRequest()->getUrl();
    if (std::string refused = schemeRefusal(url); !refused.empty()) {
        return refused;
    }
    // Without a multi handle every request is refused here, so m_running stays empty and the other
    // methods never use a null m_multi.
    if (m_multi == nullptr || (transfer.easy = curl_easy_init()) == nullptr) {
        return "could not create an HTTP transfer";
    }
    CURL* easy = transfer.easy;
    const bool ok =
        set(easy, CURLOPT_URL, url.c_str()) && set(easy, CURLOPT_HTTPGET, 1L) &&
        set(easy, CURLOPT_NOSIGNAL, 1L) &&
        set(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(getConnectTimeoutMs())) &&
        set(easy, CURLOPT_TIMEOUT_MS,
            static_cast<long>(getTotalTimeoutMs(*transfer.response.getHttpRequest()))) &&
#if LIBCURL_VERSION_NUM >= 0x075500
        set(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes) &&
        set(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes) &&
#else
        set(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) &&
        set(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) &&
#endif
        set(easy, CURLOPT_FOLLOWLOCATION, 1L) && set(easy, CURLOPT_MAXREDIRS, kMaxRedirects) &&
        set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes)) &&
        set(easy, CURLOPT_USERAGENT, m_userAgent.c_str()) &&
        set(easy, CURLOPT_WRITEFUNCTION, &onBody) &&
        set(easy, CURLOPT_WRITEDATA, static_cast<void*>(&transfer)) &&
        set(easy, CURLOPT_PRIVATE, static_cast<void*>(&transfer)) &&
        set(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    if (!ok || !setMethodAndHeaders(transfer)) {
        return "could not configure an HTTP transfer";
    }
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        return "could not start an HTTP transfer";
    }
    return {};
}

bool CurlHttpClient::setMethodAndHeaders(Transfer& transfer) {
    const HttpRequest& request = *transfer.response.getHttpRequest();
    CURL* easy = transfer.easy;
    if (request.getMethod() == HttpRequest::Method::Post) {
        const std::string& data = request.getRequestData();
        // The size has to be set before the copy: without it libcurl would measure the data with
        // strlen and stop at the first zero byte.
        if (!set(easy, CURLOPT_POST, 1L) ||
            !set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size())) ||
            !set(easy, CURLOPT_COPYPOSTFIELDS, data.c_str())) {
            return false;
        }
    }
    if (request.getHeaders().empty()) {
        return true;
    }
    for (const std::string& line : request.getHeaders()) {
        curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
        if (grown == nullptr) {
            return false;
        }
        transfer.headers = grown;
    }
    // Overrides the redirect setting start() made earlier, so a request with its own headers gets
    // a 302 back as its answer, reported as a failure.
    return set(easy, CURLOPT_HTTPHEADER, transfer.headers) && set(easy, CURLOPT_FOLLOWLOCATION, 0L);
}

void CurlHttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        return;
    }
    auto transfer = std::make_unique<Transfer>(request);
    const std::string refused = start(*transfer);
    if (refused.empty()) {
        m_running.push_back(std::move(transfer));
        return;
    }
    transfer->response.setError(refused);
    queueAnswer(std::move(transfer->response));
}

void CurlHttpClient::fillResponse(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& response = transfer.response;
    response.setStatusCode(static_cast<int>(status));
    response.setSucceeded(result == CURLE_OK && status >= 200 && status < 300);
    // Tested first because a stop in onBody reaches here as a plain write error. A 404 is CURLE_OK
    // to libcurl and falls through to the status text; its body is still handed over.
    if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.setError("response body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    } else if (result != CURLE_OK) {
        response.setError(transfer.errorText[0] != '\0' ? transfer.errorText
                                                        : curl_easy_strerror(result));
    } else if (!response.isSucceeded()) {
        response.setError("HTTP status " + std::to_string(status));
    }
    response.setBody(std::move(transfer.body));
}

void CurlHttpClient::poll() {
    // A poll from a call-back must not step the transfers again.
    if (isDelivering()) {
        return;
    }
    if (!m_running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(m_multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto done = std::find_if(m_running.begin(), m_running.end(), [&](const auto& t) {
                return t->easy == message->easy_handle;
            });
            if (done == m_running.end()) {
                continue;
            }
            // Copied out first: the message is no longer valid once its handle is removed.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(m_multi, (*done)->easy);
            fillResponse(**done, result);
            queueAnswer(std::move((*done)->response));
            m_running.erase(done);
        }
    }
    // Runs after the loop, so a call-back that sends or cancels cannot change m_running under it,
    // and also with nothing running, so refused requests get their answer.
    deliverAnswers();
}

void CurlHttpClient::waitForProgress(int milliseconds) {
    // Queued answers need no waiting, so they alone return at once.
    if (!m_running.empty() && milliseconds > 0) {
        curl_multi_poll(m_multi, nullptr, 0, milliseconds, nullptr);
    }
}

void CurlHttpClient::cancelAll() {
    for (auto& transfer : m_running) {
        // A handle must leave the multi handle before clear() destroys it.
        curl_multi_remove_handle(m_multi, transfer->easy);
    }
    m_running.clear();
    dropAnswers();
}

std::size_t CurlHttpClient::getPendingCount() const {
    return m_running.size() + getQueuedAnswerCount();
}

}  // namespace eng
