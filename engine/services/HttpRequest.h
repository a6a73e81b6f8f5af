#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

// One asynchronous HTTP request. The client keeps its own reference from
// send() until the call-back has run, so the sender may release it at once.
class HttpRequest : public Ref {
public:
    enum class Method { Get, Post };
    // Runs on the main thread, during a later HttpClient::poll().
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // The creator owns the first reference (release it after send()).
    HttpRequest() = default;
    // Autoreleased.
    static HttpRequest* create();

    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    void setMethod(Method method) { m_method = method; }
    Method getMethod() const { return m_method; }
    // Post: the body sent as it stands.
    void setRequestData(std::string data) { m_data = std::move(data); }
    const std::string& getRequestData() const { return m_data; }
    // Extra header lines, "Name: value". A request with any is never redirected, so what they
    // carry (a credential) goes to the address given and nowhere else.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    // Free text for the caller to tell its requests apart.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }
    void setResponseCallback(ResponseCallback callback) { m_callback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return m_callback; }
    // How long this request may take in all, for one whose answer is slow by nature; 0 (the
    // default) leaves it to the client's total timeout.
    void setTotalTimeoutMs(int milliseconds) {
        m_totalTimeoutMs = milliseconds > 0 ? milliseconds : 0;
    }
    int getTotalTimeoutMs() const { return m_totalTimeoutMs; }

private:
    std::string m_url;
    Method m_method = Method::Get;
    std::string m_data;
    std::vector<std::string> m_headers;
    int m_totalTimeoutMs = 0;
    std::string m_tag;
    ResponseCallback m_callback;
};

}  // namespace eng
