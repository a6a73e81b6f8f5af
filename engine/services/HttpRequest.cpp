/*
 * Creates requests the caller need not release.
 */
#include "engine/services/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    // Hands over the creator's first reference, so callers keeping it must retain.
    request->autorelease();
    return request;
}

}  // namespace eng
