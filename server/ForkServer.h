#pragma once

#include <sys/types.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

// The game binary started once as `GAME --fork-server` (game/harness/ReplayForkServer.h), which
// forks a fresh game per run on request: every run is still a process of its own, started from
// an argument vector before any of the game exists, but without exec, the dynamic linking of the
// game's libraries and their static set-up each time. Used by one run at a time. The server gets
// no descriptor of ours but its socket; it and every run it started end with this object.
class ForkServer {
public:
    using Clock = std::chrono::steady_clock;

    // The server cannot start a run (it has stopped, or never served): start the run otherwise.
    class Gone : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Starts the binary; throws std::runtime_error when it cannot be started at all.
    explicit ForkServer(const std::string& exe);
    ~ForkServer();
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    // Whether the binary serves runs (it said so before the deadline); false for a binary that
    // does not know --fork-server, or one that stopped.
    bool waitReady(Clock::time_point deadline);
    // Starts a run with these arguments (no program name) writing its standard output to `out`;
    // its pid. Throws Gone when the server cannot.
    pid_t start(const std::vector<std::string>& args, int out, Clock::time_point deadline);
    // Waits for a run it started to end: its status as waitpid gives it, or -1 when the server
    // has gone (the run has then been killed with it).
    int waitFor(pid_t pid);
    bool alive() const { return !m_gone; }

private:
    // The next message, waiting until the deadline; false (and gone) on an end or a timeout.
    bool receive(std::string& message, Clock::time_point deadline);

    pid_t m_pid = -1;
    int m_socket = -1;
    bool m_ready = false;
    bool m_gone = false;
};
