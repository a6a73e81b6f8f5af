#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

// One asynchronous HTTP request. The client keeps its own reference from
// send() until the call-back has run, so the sender may release it at once.
class HttpRequest : public Ref {
public:
    enum class Method { Get };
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
    // Free text for the caller to tell its requests apart.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }
    void setResponseCallback(ResponseCallback callback) { m_callback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return m_callback; }

private:
    std::string m_url;
    Method m_method = Method::Get;
    std::string m_tag;
    ResponseCallback m_callback;
};

}  // namespace eng
