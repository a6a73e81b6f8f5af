#include "engine/services/OfflineHttpClient.h"

namespace eng {

void OfflineHttpClient::send(HttpRequest* request) {
    if (request != nullptr) {
        m_queued.emplace_back(request);
    }
}

void OfflineHttpClient::poll() {
    if (m_polling) {
        return;
    }
    m_polling = true;
    // Requests sent by the call-backs below wait for the next poll.
    auto batch = std::move(m_queued);
    m_queued.clear();
    const unsigned cancellations = m_cancellations;
    for (auto& request : batch) {
        if (m_cancellations != cancellations) {
            break;
        }
        HttpResponse response(request.get());
        response.setError(kError);
        deliver(response);
    }
    m_polling = false;
}

void OfflineHttpClient::cancelAll() {
    m_queued.clear();
    ++m_cancellations;
}

}  // namespace eng
