#include "engine/platform/posix/JsonFileUserDefaultBackend.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/services/UserDefaultReader.h"

namespace eng {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every temporary file of a save is "NAME.tmp-XXXXXX" (older builds used "NAME.tmp").
std::string temporaryPrefix(const std::string& path) {
    return path + ".tmp";
}

// Makes a rename in the folder durable; false (errno set) when the sync failed.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int syncErrno = errno;
    ::close(fd);
    errno = syncErrno;
    return synced;
}

std::string describeErrno(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent)) {
        return false;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool readWhole(int fd, std::string& out) {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

bool writeWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

JsonFileUserDefaultBackend::JsonFileUserDefaultBackend(std::string path)
    : m_path(std::move(path)) {}

int JsonFileUserDefaultBackend::renameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

void JsonFileUserDefaultBackend::removeStaleTemporaries() const {
    const std::string folder = folderOf(m_path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string prefix = nameOf(temporaryPrefix(m_path));
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    if (removed > 0) {
        logDebug("UserDefault: removed %d temporary file(s) of an interrupted save", removed);
    }
}

nlohmann::json JsonFileUserDefaultBackend::load() {
    m_memoryOnly = false;
    removeStaleTemporaries();
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing stored yet (ENOTDIR: a file where the folder should be, which the save reports).
        if (errno == ENOENT || errno == ENOTDIR) {
            return nlohmann::json::object();
        }
        return keepAside(std::strerror(errno), nlohmann::json::object());
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(kMaxStoreBytes)) {
        ::close(fd);
        return keepAside("larger than " + std::to_string(kMaxStoreBytes) + " bytes",
                         nlohmann::json::object());
    }
    std::string bytes;
    const bool read = readWhole(fd, bytes);
    const int readErrno = errno;
    ::close(fd);
    if (!read) {
        return keepAside(std::strerror(readErrno), nlohmann::json::object());
    }
    UserDefaultReader::Result result = UserDefaultReader::read(bytes);
    if (result.damage.empty()) {
        return std::move(result.values);
    }
    return keepAside(result.damage, std::move(result.values));
}

std::string JsonFileUserDefaultBackend::setAside() {
    const std::string stem = m_path + ".unreadable-" + std::to_string(std::time(nullptr));
    // An earlier copy (even one from the same second) is never replaced.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0) {
            continue;
        }
        if (renameFile(m_path, name) != 0) {
            return {};
        }
        syncFolder(folderOf(m_path));
        return name;
    }
    errno = EEXIST;
    return {};
}

nlohmann::json JsonFileUserDefaultBackend::keepAside(const std::string& reason,
                                                     nlohmann::json salvaged) {
    const std::string aside = setAside();
    if (aside.empty()) {
        // Writing over it would lose it for good: this run keeps its values in memory.
        const std::string why = std::strerror(errno);
        m_memoryOnly = true;
        log("UserDefault: cannot read %s (%s) nor move it aside (%s); it is left untouched and "
            "this run keeps the stored values in memory only",
            m_path.c_str(), reason.c_str(), why.c_str());
        return salvaged;
    }
    log("UserDefault: cannot read %s as a store (%s); moved it aside as %s and kept %zu "
        "readable value(s)",
        m_path.c_str(), reason.c_str(), aside.c_str(), salvaged.size());
    // Saved at once: until the next change they would otherwise exist only in the copy.
    if (!salvaged.empty()) {
        save(salvaged);
    }
    return salvaged;
}

bool JsonFileUserDefaultBackend::writeReplacement(const std::string& text,
                                                  std::string& failure) const {
    const std::string folder = folderOf(m_path);
    if (!makeFolders(folder)) {
        failure = describeErrno("cannot create the folder");
        return false;
    }
    // A name of its own per save: two runs on one folder never write into each other's file.
    std::string temporary = temporaryPrefix(m_path) + "-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = describeErrno("cannot create the temporary file");
        return false;
    }
    if (!writeWhole(fd, text)) {
        failure = describeErrno("write");
    } else if (::fsync(fd) != 0) {
        failure = describeErrno("fsync");
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = describeErrno("close");
    }
    if (failure.empty() && ::rename(temporary.c_str(), m_path.c_str()) != 0) {
        failure = describeErrno("rename");
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!syncFolder(folder)) {
        failure = describeErrno("fsync of the folder");
        return false;
    }
    return true;
}

bool JsonFileUserDefaultBackend::save(const nlohmann::json& values) {
    if (m_memoryOnly) {
        return false;  // said once at load
    }
    // The store holds flat values only (the reader drops anything nested), so the indented
    // text grows with the values, never with their depth. Bad UTF-8 is replaced, not thrown.
    const std::string text =
        values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string failure;
    if (!writeReplacement(text, failure)) {
        if (!m_saveFailing) {
            log("UserDefault: cannot save %s (%s)", m_path.c_str(), failure.c_str());
        }
        m_saveFailing = true;
        return false;
    }
    m_saveFailing = false;
    return true;
}

}  // namespace eng
