/*
 * Stores all values as one JSON text under m_key, turning every read or parse failure into an
 * empty object and passing a failed write on as the result of save().
 */
#include "engine/platform/web/WebStorageBackend.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/web/WebLocalStorage.h"

namespace eng {

WebStorageBackend::WebStorageBackend(std::string key) : m_key(std::move(key)) {}

nlohmann::json WebStorageBackend::load() {
    const WebLocalStorage::Read stored = WebLocalStorage::read(m_key);
    if (stored.failed) {
        if (!m_loadFailureTold) {
            log("web: the browser's storage cannot be read; saved data lasts for this visit only");
            m_loadFailureTold = true;
        }
        return nlohmann::json::object();
    }
    // Read successfully but nothing stored yet, as on a first visit, so nothing is logged.
    if (!stored.text) {
        return nlohmann::json::object();
    }
    nlohmann::json values = nlohmann::json::parse(*stored.text, nullptr, false);
    // Text such as [1] parses but is no object, so it is refused like broken JSON.
    if (values.is_discarded() || !values.is_object()) {
        log("web: the saved data in the browser's storage is unreadable; starting afresh");
        return nlohmann::json::object();
    }
    return values;
}

bool WebStorageBackend::save(const nlohmann::json& values) {
    return WebLocalStorage::write(m_key, values.dump());
}

}  // namespace eng
