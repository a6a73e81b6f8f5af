/*
 * Answers each non-null request with a queued failure that keeps status 0; a later poll() runs its
 * call-back.
 */
#include "engine/services/OfflineHttpClient.h"

#include <utility>

namespace eng {

void OfflineHttpClient::send(HttpRequest* request) {
    if (request != nullptr) {
        HttpResponse response(request);
        response.setError(kError);
        queueAnswer(std::move(response));
    }
}

void OfflineHttpClient::poll() {
    deliverAnswers();
}

void OfflineHttpClient::cancelAll() {
    dropAnswers();
}

}  // namespace eng
