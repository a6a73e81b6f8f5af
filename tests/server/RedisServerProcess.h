#pragma once

#include <memory>
#include <string>

#include "server/ChildProcess.h"

// A throw-away redis-server on a free loopback port, keeping nothing on disk, stopped with the
// object. stop() and start() again on the same port stand for the store going away and coming
// back.
class RedisServerProcess {
public:
    RedisServerProcess();
    ~RedisServerProcess() = default;

    int port() const { return m_port; }
    void stop();
    // Freezes the server (connections stay open, nothing answers) and lets it go on, keeping
    // its data: a store that cannot be reached for a while.
    void freeze();
    void thaw();
    // Starts it (again); false when it does not answer within a few seconds.
    bool start();

private:
    int m_port = 0;
    std::unique_ptr<ChildProcess> m_process;
};
