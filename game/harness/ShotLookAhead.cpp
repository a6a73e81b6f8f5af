/*
 * Forks a copy of the process, runs the caller's function in it and brings the plan back as text
 * through a pipe. The parent reads to the end of the pipe, reaps the child and only then parses.
 */
#include "game/harness/ShotLookAhead.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    // One write may take only part of the bytes, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// An error ends the text just as end of file does; ShotPlan::parse refuses a cut text.
std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<ShotPlan> ShotLookAhead::run(const std::function<ShotPlan()>& lookAhead) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
        const bool sent = writeAll(fds[1], lookAhead().serialise());
        ::close(fds[1]);
        // Nothing of this copy's is torn down: whatever it holds belongs to the run it copies.
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    // Reading comes before waitpid: a child with more text than the pipe holds would block in
    // write and never exit. The parent's write end is closed first, or end of file would never
    // come.
    const std::string report = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return ShotPlan::parse(report);
}
