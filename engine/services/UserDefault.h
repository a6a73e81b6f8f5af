#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/UserDefaultBackend.h"

namespace eng {

// The persistent key-value store: typed get with a default, set, flush.
// A key holding a value of another type reads as absent (its default).
class UserDefault {
public:
    static UserDefault& getInstance();

    // Replaces the backend and reloads the values from it (platform start-up, tests).
    void setBackend(std::unique_ptr<UserDefaultBackend> backend);
    UserDefaultBackend* getBackend() const { return m_backend.get(); }

    bool getBoolForKey(const char* key, bool defaultValue) const;
    int getIntegerForKey(const char* key, int defaultValue) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the values through the backend if anything changed since the last flush.
    // When the backend fails, the values stay in memory and the next flush tries again.
    void flush();
    bool isDirty() const { return m_dirty; }

private:
    UserDefault();
    template <typename T>
    void setValue(const char* key, const T& value);

    std::unique_ptr<UserDefaultBackend> m_backend;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_dirty = false;
    bool m_saveFailing = false;
};

}  // namespace eng
