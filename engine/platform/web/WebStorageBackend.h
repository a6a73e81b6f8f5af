#pragma once

#include <string>

#include "engine/services/UserDefaultBackend.h"

namespace eng {

// Keeps the stored values in the page's localStorage under one key, as one JSON text, so they
// survive reloads and browser restarts. A storage that is blocked (privacy settings, a sandboxed
// frame) or full is not a fault of the game: load() then answers an empty object and save() false,
// and the store keeps the values in memory for this visit (it says so once).
class WebStorageBackend : public UserDefaultBackend {
public:
    explicit WebStorageBackend(std::string key);

    nlohmann::json load() override;
    bool save(const nlohmann::json& values) override;

    const std::string& getKey() const { return m_key; }

private:
    std::string m_key;
    bool m_loadFailureTold = false;
};

}  // namespace eng
