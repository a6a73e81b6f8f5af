#include "tests/e2e/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// A server that has not named its display by then is not coming up.
constexpr int kStartTimeoutMs = 10000;
constexpr int kExitWaitMs = 1000;
constexpr int kExitPollMs = 10;
// What exec's failure leaves as the child's exit code, as the shell has it.
constexpr int kNotFound = 127;

}  // namespace

bool XvfbServer::start(std::string& error) {
    stop();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe for Xvfb's display number";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        error = "could not fork for Xvfb";
        return false;
    }
    if (pid == 0) {
        // A test run that is killed (a timeout) takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The write end stays open across exec: Xvfb writes its display number there once it is
        // ready (-displayfd), having found a free one.
        const int writeEnd = ::dup(fds[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(writeEnd);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(kNotFound);
    }
    m_pid = pid;
    ::close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&ready, 1, kStartTimeoutMs) > 0) {
        char buffer[16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        // A server that could not start closes the pipe as it exits: a moment to see it go.
        int status = 0;
        bool ended = false;
        for (int waited = 0; !ended && waited < kExitWaitMs; waited += kExitPollMs) {
            ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended) {
                ::usleep(kExitPollMs * 1000);
            }
        }
        if (ended) {
            m_pid = -1;
        }
        error = ended && WIFEXITED(status) && WEXITSTATUS(status) == kNotFound
                    ? "Xvfb is not installed (scripts/install-deps installs the xvfb package)"
                    : "Xvfb did not start: it named no display";
        stop();
        return false;
    }
    m_name = ":" + number.substr(0, number.find('\n'));
    return true;
}

void XvfbServer::stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
    m_name.clear();
}
