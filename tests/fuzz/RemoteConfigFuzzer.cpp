// The remote configuration document: any body of a successful response is read into the session's
// values and the version check, with the saved values it writes, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/UserDefault.h"
#include "game/gameplay/CTilvGameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::setLogMuted(true);
        // The debug lines format every value read; they are muted, not skipped.
        eng::setLogVerbose(true);
        CTilvGameManager::GetInstance().setVersionUpPollStarter([] {});
        return true;
    }();
    (void)ready;
    // A fresh in-memory store each time, so one input's saved version does not steer the next.
    eng::UserDefault::getInstance().setBackend(nullptr);
    eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
    eng::HttpResponse response(request.get());
    response.setSucceeded(true);
    response.setStatusCode(200);
    response.setBody(std::string(reinterpret_cast<const char*>(data), size));
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    session.m_isVersionUp = false;
    session.callbackServerResponse(nullptr, &response);
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
