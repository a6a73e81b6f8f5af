#pragma once

#include "engine/services/HttpClient.h"

namespace eng {

// The client of platforms without networking (and the default until a
// platform installs a real one): every request fails, with a clear error, on
// the next poll.
class OfflineHttpClient : public HttpClient {
public:
    static constexpr const char* kError = "no network access on this platform";

    void send(HttpRequest* request) override;
    void poll() override;
    void cancelAll() override;
    std::size_t getPendingCount() const override { return getQueuedAnswerCount(); }
};

}  // namespace eng
