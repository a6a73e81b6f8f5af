/*
 * Keeps the stored values as one JSON object in memory, loaded by setBackend() and written back by
 * flush(). Getters read that object and check the stored type before converting. Setters go
 * through setValue(), which raises m_dirty only on a real change, so flush() can skip needless
 * saves.
 */
#include "engine/services/UserDefault.h"

#include <limits>

#include "engine/core/Log.h"

namespace eng {

UserDefault& UserDefault::getInstance() {
    static UserDefault store;
    return store;
}

UserDefault::UserDefault() : m_backend(std::make_unique<MemoryUserDefaultBackend>()) {}

void UserDefault::setBackend(std::unique_ptr<UserDefaultBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<MemoryUserDefaultBackend>();
    m_values = m_backend->load();
    // Setting a value by key throws on a JSON array or number, so anything but an object is
    // replaced by an empty one.
    if (!m_values.is_object()) {
        m_values = nlohmann::json::object();
    }
    // Changes not flushed before the swap are gone, since the loaded values have replaced them.
    m_dirty = false;
    m_saveFailing = false;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number_integer()) {
        return defaultValue;
    }
    // Unsigned first: a value above the signed 64-bit range must not wrap into range.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        // With a 32-bit int, 2147483647 is returned as it is, while 2147483648 gives the default.
        return value > static_cast<uint64_t>(std::numeric_limits<int>::max())
                   ? defaultValue
                   : static_cast<int>(value);
    }
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

template <typename T>
void UserDefault::setValue(const char* key, const T& value) {
    // For a new key this adds a null, which differs from every bool, integer or string, so a first
    // set counts as a change.
    auto& slot = m_values[key];
    if (slot != nlohmann::json(value)) {
        slot = value;
        m_dirty = true;
    }
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    setValue(key, value);
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    setValue(key, value);
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    setValue(key, value);
}

void UserDefault::flush() {
    if (!m_dirty) {
        return;
    }
    if (m_backend->save(m_values)) {
        m_dirty = false;
        m_saveFailing = false;
        return;
    }
    // Every setter flushes: say it once, not on every change while the disk is unusable.
    if (!m_saveFailing) {
        log("UserDefault: could not save the stored values; they stay in memory");
    }
    // A successful save resets this, so a later failure is logged again.
    m_saveFailing = true;
}

}  // namespace eng
