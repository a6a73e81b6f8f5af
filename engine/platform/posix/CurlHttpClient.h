#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

namespace eng {

// The desktop client: libcurl's multi interface, stepped by poll() on the
// main thread, no threads of its own. Only http and https are allowed (also
// for redirects), redirects are limited and the body is capped. Every request
// names itself with the User-Agent the application gives.
class CurlHttpClient : public HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 5;

    explicit CurlHttpClient(std::string userAgent);
    ~CurlHttpClient() override;

    void send(HttpRequest* request) override;
    void poll() override;
    void waitForProgress(int milliseconds) override;
    void cancelAll() override;
    std::size_t getPendingCount() const override;

private:
    struct Transfer;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
    // Sets the handle up; on failure the reason, which the next poll reports.
    std::string start(Transfer& transfer);
    static void fillResponse(Transfer& transfer, CURLcode result);
    static bool setMethodAndHeaders(Transfer& transfer);

    std::string m_userAgent;
    CURLM* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_running;
};

}  // namespace eng
