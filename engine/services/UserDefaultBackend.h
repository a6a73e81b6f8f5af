#pragma once

#include <nlohmann/json.hpp>

namespace eng {

// Where the key-value store keeps its values between runs. Values travel as
// one JSON object of key -> bool, integer or string.
class UserDefaultBackend {
public:
    virtual ~UserDefaultBackend() = default;
    // The stored values; an empty object when nothing (readable) is stored.
    virtual nlohmann::json load() = 0;
    // Makes `values` durable; false when that failed.
    virtual bool save(const nlohmann::json& values) = 0;
};

// Keeps the values in memory only: tests, and platforms without storage.
class MemoryUserDefaultBackend : public UserDefaultBackend {
public:
    nlohmann::json load() override { return m_values; }
    bool save(const nlohmann::json& values) override {
        m_values = values;
        ++m_saveCount;
        return true;
    }
    int getSaveCount() const { return m_saveCount; }

private:
    nlohmann::json m_values = nlohmann::json::object();
    int m_saveCount = 0;
};

}  // namespace eng
