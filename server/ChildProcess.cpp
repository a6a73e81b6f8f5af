/*
 * Starts a program, directly or through a fork server, with its standard output tied to a pipe,
 * and splits what arrives into lines. Both constructors leave the same state, a pid and the pipe's
 * read end, so reading works alike for either; killing and waiting also ask the server when there
 * is one. Bytes gather in a buffer that outlives each read call, so a line may arrive in pieces.
 * Destruction kills first and then waits, since waiting on a running child would block until it
 * ended by itself.
 */
#include "server/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "server/ForkServer.h"

extern char** environ;

namespace {

// A line longer than this is no state dump of ours: the run is treated as broken.
constexpr size_t kMaxLine = 1 << 20;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicate at descriptor 1 does not inherit close-on-exec, so it survives the exec while
    // the pipe's original ends do not.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The server's sockets and files are not the game's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While our copy of the write end stayed open, the reader would never see end of file.
    close(fds[1]);
    // posix_spawn returns its error code instead of setting errno. The destructor does not run
    // after a throw here, so the read end is closed by hand.
    if (rc != 0) {
        close(fds[0]);
        m_pid = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    m_out = fds[0];
}

ChildProcess::ChildProcess(ForkServer& server, const std::vector<std::string>& args,
                           Clock::time_point deadline)
    : m_server(&server) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    try {
        m_pid = server.start(args, fds[1], deadline);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // The run holds the only writing end now: its end is the pipe's.
    close(fds[1]);
    m_out = fds[0];
}

ChildProcess::~ChildProcess() {
    kill();
    wait();
    if (m_out >= 0) {
        close(m_out);
    }
}

ChildProcess::Read ChildProcess::readLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
        const size_t newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            line.assign(m_buffer, 0, newline);
            m_buffer.erase(0, newline + 1);
            return Read::Line;
        }
        // Checked after the newline search, so lines already buffered are still handed out after
        // end of file. An unterminated tail is not returned.
        if (m_eof || m_buffer.size() > kMaxLine) {
            return Read::End;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The cast drops fractions: 0.9 ms left counts as 0 and times out without polling.
        if (left <= 0) {
            return Read::Timeout;
        }
        pollfd p{m_out, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? Read::Timeout : Read::End;
        }
        char chunk[65536];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_eof = true;
        } else {
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }
}

void ChildProcess::kill() {
    // A fork server's run is its child until the server reaps it, when asked: its pid stays
    // ours to signal. A run whose server has gone died with it.
    if (m_server != nullptr && !m_server->alive()) {
        return;
    }
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
    }
}

// Reaps at most once; later calls return the stored status.
int ChildProcess::wait() {
    if (m_pid > 0 && !m_reaped) {
        if (m_server != nullptr) {
            m_status = m_server->waitFor(m_pid);
        } else {
            while (waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
            }
        }
        m_reaped = true;
    }
    return m_status;
}
