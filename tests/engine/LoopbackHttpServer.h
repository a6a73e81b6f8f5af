#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for client tests. Each
// path answers with fixed raw bytes and then closes, or stays silent, keeping
// the connection open until the server stops. Unknown paths get a 404.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // A complete response: status line, headers, body.
    void answer(const std::string& path, std::string rawResponse);
    void staySilent(const std::string& path);
    std::string url(const std::string& path) const;
    int getPort() const { return m_port; }
    int getRequestCount(const std::string& path) const;
    // The last request for the path as it arrived (request line and headers).
    std::string getLastRequest(const std::string& path) const;

    // "HTTP/1.1 <status>" with a Content-Length matching `body`.
    static std::string response(int status, const std::string& body);

private:
    void acceptLoop();
    void serve(int connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    std::map<std::string, bool> m_silent;
    std::map<std::string, int> m_requests;
    std::map<std::string, std::string> m_lastRequests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
