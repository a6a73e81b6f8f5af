#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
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
    std::size_t getPendingCount() const override { return m_queued.size(); }

private:
    std::vector<RefPtr<HttpRequest>> m_queued;
    unsigned m_cancellations = 0;
    bool m_polling = false;
};

}  // namespace eng
