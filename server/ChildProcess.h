#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One run of a program (the game binary) as a child process, started from an argument vector (no
// shell ever parses anything), its standard output read line by line through a pipe. The child gets
// no other descriptor of ours. Killed and reaped when the object goes.
class ForkServer;

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts argv[0] with these arguments; throws std::runtime_error when it cannot.
    explicit ChildProcess(const std::vector<std::string>& argv);
    // Has the fork server start a run with these arguments (no program name), in the same way;
    // throws ForkServer::Gone when the server cannot. The server must outlive this object.
    ChildProcess(ForkServer& server, const std::vector<std::string>& args,
                 Clock::time_point deadline);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    enum class Read { Line, End, Timeout };
    // The next line of output (without its newline), waiting until the deadline.
    Read readLine(std::string& line, Clock::time_point deadline);
    void kill();
    pid_t pid() const { return m_pid; }
    // Waits for the child to end: its exit status as waitpid gives it.
    int wait();

private:
    ForkServer* m_server = nullptr;
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    bool m_eof = false;
    bool m_reaped = false;
    int m_status = 0;
};
