/*
 * Keeps the token as a single line in a file. save writes a temporary file beside the target and
 * renames it over, so load finds either the old token or the complete new one; load strips the
 * line end that save adds.
 */
#include "game/platform/CTilvLeaderboardToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
constexpr mode_t kOwnerOnly = 0600;
}  // namespace

std::string CTilvLeaderboardToken::load() const {
    // O_NOFOLLOW makes the open fail when the path is a symbolic link, which then reads as no
    // token.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return {};
    }
    std::string token;
    // One byte more than the limit, so a file that is too long shows: 300 characters on one line
    // give 257 on the first read, and the result is empty.
    char buffer[kMaxTokenBytes + 1];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && token.size() <= kMaxTokenBytes) {
        token.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) {
        token.pop_back();
    }
    return token.size() <= kMaxTokenBytes ? token : std::string();
}

bool CTilvLeaderboardToken::save(const std::string& token) const {
    // A leftover temporary file is removed first, since O_EXCL fails on an existing one.
    const std::string temporary = m_path + ".tmp";
    ::unlink(temporary.c_str());
    // Created owner-only from the start: there is no moment when others could read it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        return false;
    }
    const std::string text = token + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name is not given to contents still unwritten; on
    // failure the old token stays.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void CTilvLeaderboardToken::remove() const {
    ::unlink(m_path.c_str());
}
