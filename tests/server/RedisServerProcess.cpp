/*
 * Starts redis-server as a child process on a port the kernel picked and waits until it answers a
 * PING. The port is chosen once, in the constructor, so a stop() followed by start() comes back at
 * the same address. freeze() and thaw() signal the running child, so they need a started server.
 */
#include "tests/server/RedisServerProcess.h"

#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

int freeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    // Port 0 in the zeroed address lets the kernel choose; getsockname() then reads the choice
    // back.
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        throw std::runtime_error("no free loopback port");
    }
    close(s);
    return ntohs(addr.sin_port);
}

bool answersPing(int port) {
    const timeval timeout{0, 200000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, timeout);
    bool ok = false;
    if (c != nullptr && c->err == 0) {
        auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
        // PING is answered with a status reply; an error reply has another type and counts as not
        // ready.
        ok = reply != nullptr && reply->type == REDIS_REPLY_STATUS;
        if (reply) {
            freeReplyObject(reply);
        }
    }
    redisFree(c);
    return ok;
}

}  // namespace

RedisServerProcess::RedisServerProcess() : m_port(freeLoopbackPort()) {
    if (!start()) {
        throw std::runtime_error("redis-server did not start on port " + std::to_string(m_port));
    }
}

bool RedisServerProcess::start() {
    m_process = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/redis-server", "--port", std::to_string(m_port), "--bind", "127.0.0.1", "--save",
        "", "--appendonly", "no", "--daemonize", "no", "--loglevel", "warning"});
    // Up to 100 tries with 50 ms between them, so about 5 s of sleeping before giving up.
    for (int i = 0; i < 100; ++i) {
        if (answersPing(m_port)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void RedisServerProcess::stop() {
    m_process.reset();
}

void RedisServerProcess::freeze() {
    kill(m_process->pid(), SIGSTOP);
}

void RedisServerProcess::thaw() {
    kill(m_process->pid(), SIGCONT);
}
