#pragma once

#include <sys/types.h>

#include <string>

// A virtual X display of a test's own: Xvfb on a display number it picks free, stopped again
// when the object goes, so the game can run in a real X11 window on a machine without one.
class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { stop(); }

    // Starts the server and waits until it takes clients; false, with `error` saying why, when
    // it cannot (Xvfb missing: scripts/install-deps installs it).
    bool start(std::string& error);
    void stop();
    // Its name for DISPLAY, ":N".
    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};
