#pragma once

#include <string>

#include "engine/services/UserDefaultBackend.h"

namespace eng {

// The desktop store: one JSON object in one file.
//
// Saving replaces the file atomically (a temporary file beside it, written in
// full and synced, renamed over the old one, then the folder synced), so a
// crash or power cut at any moment leaves either the old or the new values.
// A file that cannot be parsed as an object is logged once, copied aside as
// "NAME.unreadable-<unix time>" and read as an empty store; the damaged file
// itself stays until the next save.
class JsonFileUserDefaultBackend : public UserDefaultBackend {
public:
    explicit JsonFileUserDefaultBackend(std::string path);

    nlohmann::json load() override;
    // Creates the folder when missing. On failure logs (once until a save
    // succeeds again) and leaves the old file in place.
    bool save(const nlohmann::json& values) override;

    const std::string& getPath() const { return m_path; }

private:
    // Keeps the damaged bytes under a new name; the name, or "" when that failed.
    std::string keepDamagedCopy(const std::string& bytes) const;
    bool writeReplacement(const std::string& text, std::string& failure) const;

    std::string m_path;
    bool m_saveFailing = false;
};

}  // namespace eng
