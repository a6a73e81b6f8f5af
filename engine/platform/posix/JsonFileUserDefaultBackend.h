#pragma once

#include <cstddef>
#include <string>

#include "engine/services/UserDefaultBackend.h"

namespace eng {

// The desktop store: one JSON object in one file.
//
// Saving replaces the file atomically (a temporary file beside it, written in full and synced,
// renamed over the old one, then the folder synced), so a kill or power cut at any moment
// leaves either the old or the new values. Temporary files that a killed save left behind are
// removed at the next load.
//
// A file that cannot be read, or holds damage (see UserDefaultReader), is never written over:
// it is renamed aside as "NAME.unreadable-<unix time>" (which needs no free space), logged, and
// whatever values could be read from it are kept and saved at once. When even the rename fails,
// the file stays untouched and every save is refused: the run keeps its values in memory only.
class JsonFileUserDefaultBackend : public UserDefaultBackend {
public:
    // Larger than any store the game writes by far: reading more is damage, not data.
    static constexpr std::size_t kMaxStoreBytes = 16 * 1024 * 1024;

    explicit JsonFileUserDefaultBackend(std::string path);
    ~JsonFileUserDefaultBackend() override = default;

    nlohmann::json load() override;
    // Creates the folder when missing. On failure logs (once until a save succeeds again) and
    // leaves the old file in place.
    bool save(const nlohmann::json& values) override;

    const std::string& getPath() const { return m_path; }
    // The file could be neither read nor set aside: nothing is written this run.
    bool isMemoryOnly() const { return m_memoryOnly; }

protected:
    // rename(2); a seam for tests, since root may rename (and read) what a player could not.
    virtual int renameFile(const std::string& from, const std::string& to);

private:
    void removeStaleTemporaries() const;
    // Moves the file out of the way of the next save; the new name, or "" (errno set).
    std::string setAside();
    nlohmann::json keepAside(const std::string& reason, nlohmann::json salvaged);
    bool writeReplacement(const std::string& text, std::string& failure) const;

    std::string m_path;
    bool m_saveFailing = false;
    bool m_memoryOnly = false;
};

}  // namespace eng
