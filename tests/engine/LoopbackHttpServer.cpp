/*
 * Serves canned HTTP replies over loopback sockets. One thread accepts connections and gives each
 * its own thread, which reads the request headers, records the request under its path and then
 * sends the stored bytes or holds the connection open. The maps of answers, silent paths and
 * requests are shared between the test and these threads under one mutex. Blocking waits go
 * through a short poll that also watches the stop flag, so the destructor can join every thread.
 */
#include "tests/engine/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {
// Upper bound on one wait, and so roughly how long a waiting thread takes to notice the stop flag.
constexpr int kPollMs = 10;

// True when `fd` became readable before the server started stopping.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping.load()) {
        pollfd entry{fd, POLLIN, 0};
        // A hang-up or socket error also makes poll return more than 0; the recv or accept that
        // follows then reports it.
        if (::poll(&entry, 1, kPollMs) > 0) {
            return true;
        }
    }
    return false;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // Started last, once the socket is listening and the port is known.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_stopping = true;
    // The acceptor goes first: after it has ended, the connection list can't grow while it is
    // being joined. The listener is closed last because the acceptor polls it.
    m_acceptor.join();
    for (auto& connection : m_connections) {
        connection.join();
    }
    ::close(m_listener);
}

void LoopbackHttpServer::answer(const std::string& path, std::string rawResponse) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[path] = std::move(rawResponse);
}

void LoopbackHttpServer::staySilent(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silent[path] = true;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LoopbackHttpServer::getRequestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
}

std::string LoopbackHttpServer::getLastRequest(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_lastRequests.find(path);
    return it == m_lastRequests.end() ? std::string() : it->second;
}

std::string LoopbackHttpServer::response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Status\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackHttpServer::acceptLoop() {
    while (waitReadable(m_listener, m_stopping)) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            // Only this thread touches the list until the destructor joins it.
            m_connections.emplace_back([this, connection] { serve(connection); });
        }
    }
}

void LoopbackHttpServer::serve(int connection) {
    std::string request;
    char buffer[4096];
    // Stops at the blank line that ends the headers, so a request body is not waited for. TCP may
    // deliver the headers in pieces, hence the loop.
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(connection, m_stopping)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const auto start = request.find(' ');
    // With no space found, start + 1 wraps round to 0 and this search fails too; the path then
    // stays empty.
    const auto end = request.find(' ', start + 1);
    const std::string path = start == std::string::npos || end == std::string::npos
                                 ? std::string()
                                 : request.substr(start + 1, end - start - 1);
    std::string reply = response(404, "no such file");
    bool silent = false;
    {
        // The reply is copied under the lock and sent after it is released, so a slow client
        // doesn't block the other threads or the test.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requests[path];
        m_lastRequests[path] = request;
        silent = m_silent.count(path) > 0;
        auto it = m_answers.find(path);
        if (it != m_answers.end()) {
            reply = it->second;
        }
    }
    if (silent) {
        // Hold the connection, reading and discarding, until the server stops.
        while (waitReadable(connection, m_stopping) &&
               ::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
    } else {
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take only part of the reply, so the loop resumes at the first unsent byte.
            // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that
            // would end the test process.
            const ssize_t put =
                ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(put);
        }
    }
    ::close(connection);
}
