#pragma once

#include <memory>
#include <vector>

#include "engine/services/HttpClient.h"

struct emscripten_fetch_t;

namespace eng {

// The page's client: the browser's fetch through Emscripten, answered by the browser between
// frames and delivered by poll() on the main thread like every other client. Only http and https
// are allowed and the body is capped. The browser names itself (pages cannot set User-Agent),
// and the connection and total time-outs are one: the browser has only a total one, the longer.
class WebFetchHttpClient : public HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

    WebFetchHttpClient();
    ~WebFetchHttpClient() override;

    void send(HttpRequest* request) override;
    void poll() override;
    void cancelAll() override;
    std::size_t getPendingCount() const override;

private:
    struct Transfer;

    static void onDone(emscripten_fetch_t* fetch);
    void finish(Transfer& transfer, const emscripten_fetch_t& fetch);

    std::vector<std::unique_ptr<Transfer>> m_running;
};

}  // namespace eng
