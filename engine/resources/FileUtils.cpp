/*
 * Finds resource files by trying a name under the search paths and the resource root, and reads
 * their contents. Reading and the existence test both go through fullPathForFilename, so they
 * agree on which file a name means. Paths found are kept in m_cache, and each setter empties it
 * because new settings may lead the same name elsewhere.
 */
#include "engine/resources/FileUtils.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
std::string joinPath(const std::string& a, const std::string& b) {
    // An empty part adds no slash, so an empty root leaves names relative to the working directory
    // instead of turning them absolute.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return a.back() == '/' ? a + b : a + "/" + b;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& directory) {
    m_root = directory;
    m_cache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths = paths;
    m_cache.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    m_searchPaths.push_back(path);
    m_cache.clear();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& directories) {
    m_resolutions = directories;
    m_cache.clear();
}

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat info {};
    // Directories and other special files do not count as found.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    // Absolute names skip the search paths, the resolutions and the cache.
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    auto cached = m_cache.find(filename);
    if (cached != m_cache.end()) {
        return cached->second;
    }
    std::vector<std::string> bases;
    for (const auto& path : m_searchPaths) {
        bases.push_back(!path.empty() && path.front() == '/' ? path : joinPath(m_root, path));
    }
    bases.push_back(m_root);

    std::string found;
    // With root "res", search path "ui" and resolution "hd", "a.png" is tried as res/ui/hd/a.png,
    // res/ui/a.png, res/hd/a.png, then res/a.png. The first hit wins, so an earlier search path
    // beats a better resolution in a later one.
    for (const auto& base : bases) {
        for (const auto& resolution : m_resolutions) {
            std::string candidate = joinPath(joinPath(base, resolution), filename);
            if (isRegularFile(candidate)) {
                found = candidate;
                break;
            }
        }
        if (found.empty()) {
            std::string candidate = joinPath(base, filename);
            if (isRegularFile(candidate)) {
                found = candidate;
            }
        }
        if (!found.empty()) {
            break;
        }
    }
    // Misses are not kept, so a file that appears later can still be found.
    if (!found.empty()) {
        m_cache.emplace(filename, found);
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const {
    out.clear();
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on bytes, not on in, so it still succeeds with an empty
    // string.
    if (in.bad()) {
        return false;
    }
    out = bytes.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    // The result is dropped: a missing file and an empty one both give an empty string.
    getContents(filename, text);
    return text;
}

}  // namespace eng
