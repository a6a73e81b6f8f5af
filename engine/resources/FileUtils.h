#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Finds asset files through an ordered list of search paths and resolution
// directories below one resource root, and reads them.
//
// A relative name is looked up as root/searchPath/resolutionDir/name, then
// root/searchPath/name, for each search path in order; the root itself is
// searched last. Absolute names are used as they are.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return m_root; }

    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends one folder (for example a language's resource folder found at run time).
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    void setSearchResolutionsOrder(const std::vector<std::string>& directories);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return m_resolutions; }

    // The full path of the first match, or "" when no file of that name exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file as bytes; false (and `out` emptied) when it cannot be read.
    bool getContents(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;

private:
    FileUtils() = default;
    static bool isRegularFile(const std::string& path);

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_resolutions;
    mutable std::unordered_map<std::string, std::string> m_cache;
};

}  // namespace eng
