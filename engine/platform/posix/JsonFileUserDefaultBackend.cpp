#include "engine/platform/posix/JsonFileUserDefaultBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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

nlohmann::json JsonFileUserDefaultBackend::load() {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            log("UserDefault: cannot read %s (%s); starting with an empty store", m_path.c_str(),
                std::strerror(errno));
        }
        return nlohmann::json::object();
    }
    std::string bytes;
    const bool read = readWhole(fd, bytes);
    const int readErrno = errno;
    ::close(fd);
    if (!read) {
        log("UserDefault: cannot read %s (%s); starting with an empty store", m_path.c_str(),
            std::strerror(readErrno));
        return nlohmann::json::object();
    }
    nlohmann::json values = nlohmann::json::parse(bytes, nullptr, false);
    if (!values.is_discarded() && values.is_object()) {
        return values;
    }
    const std::string copy = keepDamagedCopy(bytes);
    log("UserDefault: %s is not a readable store; %s%s; starting with an empty store",
        m_path.c_str(), copy.empty() ? "could not keep a copy" : "kept a copy as ", copy.c_str());
    return nlohmann::json::object();
}

std::string JsonFileUserDefaultBackend::keepDamagedCopy(const std::string& bytes) const {
    const std::string stem = m_path + ".unreadable-" + std::to_string(std::time(nullptr));
    // O_EXCL: an earlier copy (even one from the same second) is never overwritten.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return {};
        }
        const bool ok = writeWhole(fd, bytes) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            ::unlink(name.c_str());
            return {};
        }
        return name;
    }
    return {};
}

bool JsonFileUserDefaultBackend::writeReplacement(const std::string& text,
                                                  std::string& failure) const {
    const std::string folder = folderOf(m_path);
    if (!makeFolders(folder)) {
        failure = describeErrno("cannot create the folder");
        return false;
    }
    // One fixed temporary name: a save cut short leaves one stale file, overwritten next time.
    const std::string temporary = m_path + ".tmp";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    // Makes the rename itself durable.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        failure = describeErrno("cannot open the folder");
        return false;
    }
    const bool synced = ::fsync(folderFd) == 0 || errno == EINVAL;
    if (!synced) {
        failure = describeErrno("fsync of the folder");
    }
    ::close(folderFd);
    return synced;
}

bool JsonFileUserDefaultBackend::save(const nlohmann::json& values) {
    // Replacing bad UTF-8 instead of throwing: a stray byte must not lose the whole store.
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
