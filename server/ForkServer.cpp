/*
 * Launches one long-lived game process and asks it over a socket for a forked game per run. The
 * constructor sets up the socket and the process, `waitReady` takes its greeting, then `start` and
 * `waitFor` each send one request and read one reply through `receive`. Replies carry no request
 * number, so calls must come one at a time and in step. `m_gone` is the shared latch: once a reply
 * fails to arrive, the object gives up on the server for good.
 */
#include "server/ForkServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

extern char** environ;

namespace {

constexpr const char* kOption = "--fork-server";
constexpr size_t kMaxReply = 4096;

}  // namespace

ForkServer::ForkServer(const std::string& exe) {
    int fds[2];
    // SEQPACKET keeps message boundaries, so one `recv` yields exactly one reply with no length
    // prefix. CLOEXEC keeps both ends out of other programs this process executes; the copy made
    // on descriptor 0 does not inherit that flag.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
        throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The server's sockets and files are not the game's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<char*> args = {const_cast<char*>(exe.c_str()), const_cast<char*>(kOption), nullptr};
    // Every symbol bound once, in the server, rather than in each run as it first calls it.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // 12 is the length of "LD_BIND_NOW=". An inherited entry is dropped so that the one
        // appended below is the only one.
        if (std::strncmp(*e, "LD_BIND_NOW=", 12) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(const_cast<char*>("LD_BIND_NOW=1"));
    env.push_back(nullptr);
    // `posix_spawn` returns the error number instead of setting `errno`, hence `strerror(rc)`
    // below.
    const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of its end closed, the server's death shows up as an end of file in `receive`
    // instead of a wait until the deadline.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        m_pid = -1;
        throw std::runtime_error("cannot start " + exe + ": " + std::strerror(rc));
    }
    m_socket = fds[0];
}

ForkServer::~ForkServer() {
    // Its runs die with it (they asked the kernel to).
    close(m_socket);
    ::kill(m_pid, SIGKILL);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A timeout is as final as a closed socket: a late reply would otherwise be read as the answer to
// the next request.
bool ForkServer::receive(std::string& message, Clock::time_point deadline) {
    while (!m_gone) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{m_socket, POLLIN, 0};
        // Clamped because a negative timeout makes `poll` wait forever. At 0 it still picks up a
        // message that has already arrived.
        const int ready = poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[kMaxReply];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        message.assign(buffer, static_cast<size_t>(n));
        return true;
    }
    m_gone = true;
    return false;
}

bool ForkServer::waitReady(Clock::time_point deadline) {
    if (!m_ready && !m_gone) {
        std::string hello;
        // The greeting is read once; later calls return the remembered result.
        m_ready = receive(hello, deadline) && hello == "K";
        m_gone = !m_ready;
    }
    return m_ready;
}

pid_t ForkServer::start(const std::vector<std::string>& args, int out, Clock::time_point deadline) {
    if (!waitReady(deadline)) {
        throw Gone("the game binary serves no runs");
    }
    // One message holds the letter and each argument ended by a zero byte: {"--seed", "7"} makes 1
    // + 7 + 2 = 10 bytes.
    std::string request = "R";
    for (const std::string& a : args) {
        request += a;
        request += '\0';
    }
    iovec io{request.data(), request.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    // SCM_RIGHTS has the kernel give the receiver its own duplicate of `out`; the caller still
    // owns and closes the original.
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &out, sizeof out);
    ssize_t sent = -1;
    while ((sent = sendmsg(m_socket, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    std::string answer;
    if (sent != static_cast<ssize_t>(request.size()) || !receive(answer, deadline)) {
        m_gone = true;
        throw Gone("the fork server has stopped");
    }
    int32_t pid = 0;
    // A good answer is 'P' and a 4-byte pid in host byte order, 5 bytes in all. Any other answer
    // leaves `m_gone` unset, since the exchange itself stayed in step.
    if (answer.size() != 1 + sizeof pid || answer[0] != 'P') {
        // It could not fork; it may be able to later, but this run goes another way.
        throw Gone("the fork server cannot start a run: " + answer.substr(1));
    }
    std::memcpy(&pid, answer.data() + 1, sizeof pid);
    return static_cast<pid_t>(pid);
}

// The run is the server's child, not ours, so `waitpid` cannot be called on it here and the server
// is asked for the status instead.
int ForkServer::waitFor(pid_t pid) {
    const int32_t id = static_cast<int32_t>(pid);
    std::string request = "W";
    request.append(reinterpret_cast<const char*>(&id), sizeof id);
    std::string answer;
    // A killed run is reaped at once; a run still playing ends within its frame budget.
    const auto deadline = Clock::now() + std::chrono::hours(1);
    if (m_gone || send(m_socket, request.data(), request.size(), MSG_NOSIGNAL) < 0 ||
        !receive(answer, deadline) || answer.size() != 1 + sizeof(int32_t) || answer[0] != 'S') {
        m_gone = true;
        return -1;
    }
    int32_t status = 0;
    std::memcpy(&status, answer.data() + 1, sizeof status);
    return status;
}
