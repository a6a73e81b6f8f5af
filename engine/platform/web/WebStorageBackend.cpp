#include "engine/platform/web/WebStorageBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

// The stored text, or null when there is none; the caller frees it. -1 in *failed when the
// storage cannot be read at all.
// clang-format off
EM_JS(char*, engWebStorageRead, (const char* key, int* failed), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[failed >> 2] = -1;
        return 0;
    }
    if (text === null) {
        return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

// 1 when the text was stored; 0 when the storage refused it (blocked or full).
// clang-format off
EM_JS(int, engWebStorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace eng {

WebStorageBackend::WebStorageBackend(std::string key) : m_key(std::move(key)) {}

nlohmann::json WebStorageBackend::load() {
    int failed = 0;
    char* text = engWebStorageRead(m_key.c_str(), &failed);
    if (failed != 0) {
        if (!m_loadFailureTold) {
            log("web: the browser's storage cannot be read; saved data lasts for this visit only");
            m_loadFailureTold = true;
        }
        return nlohmann::json::object();
    }
    if (text == nullptr) {
        return nlohmann::json::object();
    }
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (values.is_discarded() || !values.is_object()) {
        log("web: the saved data in the browser's storage is unreadable; starting afresh");
        return nlohmann::json::object();
    }
    return values;
}

bool WebStorageBackend::save(const nlohmann::json& values) {
    return engWebStorageWrite(m_key.c_str(), values.dump().c_str()) != 0;
}

}  // namespace eng
