/*
 * Answers requests that arrive as datagrams on one socket, in a single loop that deals with each
 * before it receives the next. A run request forks: the parent replies with the child's pid and
 * goes on serving, while the child leaves the loop by returning its arguments to the caller. A
 * wait request holds the loop until that child has ended, so other requests queue meanwhile. The
 * server keeps no list of its children; the pid comes back with the wait request.
 */
#include "game/harness/ReplayForkServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kControl = 0;
// Far more than an argument vector of the service's takes; a longer request is refused.
constexpr size_t kMaxRequest = 64 * 1024;

// Kind and payload are joined first so that one send makes one datagram. MSG_NOSIGNAL turns a
// closed peer into an error instead of a SIGPIPE that would end the server.
void reply(char kind, const void* data, size_t size) {
    std::string message(1, kind);
    message.append(static_cast<const char*>(data), size);
    // The service has gone when this fails; the next receive says so.
    (void)send(kControl, message.data(), message.size(), MSG_NOSIGNAL);
}

// The four bytes go in the machine's own order, as the wait request's pid is read below.
void replyInt(char kind, int32_t value) {
    reply(kind, &value, sizeof value);
}

void replyText(char kind, const std::string& text) {
    reply(kind, text.data(), text.size());
}

// Each zero byte ends an argument, and a last one without it still counts: "a\0b" and "a\0b\0"
// both give a and b. Two zeros in a row give an empty argument; no bytes give none.
std::vector<std::string> splitArgs(const char* data, size_t size) {
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            args.emplace_back(data + start, i - start);
            start = i + 1;
        }
    }
    if (start < size) {
        args.emplace_back(data + start, size - start);
    }
    return args;
}

// In the child, before the game starts: it writes to the fd it was given, reads nothing, and
// does not outlive the server.
bool becomeChild(pid_t server, int out) {
    // The order matters: if the server died before prctl took effect no signal would come, but
    // getppid then no longer gives the server's pid.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != server) {
        return false;
    }
    if (dup2(out, STDOUT_FILENO) < 0) {
        return false;
    }
    close(out);
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0) {
        return false;
    }
    close(null);
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReplayForkServer::serve() {
    // Taken before any fork, so that a child can compare it with its parent's pid.
    const pid_t self = getpid();
    replyText('K', "");
    std::vector<char> buffer(kMaxRequest);
    for (;;) {
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        iovec io{buffer.data(), buffer.size()};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(kControl, &message, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Past this check n is at least 1, so buffer[0] was received and n - 1 below cannot wrap.
        if (n <= 0) {
            return std::nullopt;  // the service has gone
        }
        int fd = -1;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
                c->cmsg_len == CMSG_LEN(sizeof(int))) {
                std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
            }
        }
        const char kind = buffer[0];
        if (kind == 'R') {
            if (fd < 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
                replyText('E', "a run needs its arguments whole and one descriptor");
            } else {
                std::vector<std::string> args =
                    splitArgs(buffer.data() + 1, static_cast<size_t>(n) - 1);
                const pid_t child = fork();
                if (child == 0) {
                    // The child must not hold the service's socket, or it could take requests
                    // meant for the server.
                    close(kControl);
                    if (!becomeChild(self, fd)) {
                        // _exit skips the exit handlers and stream buffers copied from the server.
                        _exit(127);
                    }
                    return args;
                }
                if (child < 0) {
                    replyText('E', std::string("fork: ") + std::strerror(errno));
                } else {
                    replyInt('P', static_cast<int32_t>(child));
                }
            }
        } else if (kind == 'W' && static_cast<size_t>(n) == 1 + sizeof(int32_t)) {
            int32_t pid = 0;
            std::memcpy(&pid, buffer.data() + 1, sizeof pid);
            int status = 0;
            pid_t got = -1;
            while ((got = waitpid(static_cast<pid_t>(pid), &status, 0)) < 0 && errno == EINTR) {
            }
            // Not a child of ours (never started, or reaped): a status no run ends with.
            replyInt('S', got == static_cast<pid_t>(pid) ? status : -1);
        } else {
            replyText('E', "unknown request");
        }
        if (fd >= 0) {
            // Once the parent's copy is closed, the service can see end of file when the child
            // ends.
            close(fd);
        }
    }
}
