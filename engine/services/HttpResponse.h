#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/services/HttpRequest.h"

namespace eng {

// The outcome of one request. Succeeded means the transfer completed and the
// status is 2xx; any other status is a failure that still carries its code and
// body. A transfer that never got a status (no connection, timeout, refused
// address) has status 0. The error text says what went wrong, empty on success.
class HttpResponse {
public:
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    bool isSucceeded() const { return m_succeeded; }
    int getStatusCode() const { return m_statusCode; }
    // The body as received, any bytes.
    const std::string& getBody() const { return m_body; }
    const std::string& getError() const { return m_error; }

    void setSucceeded(bool succeeded) { m_succeeded = succeeded; }
    void setStatusCode(int code) { m_statusCode = code; }
    void setBody(std::string body) { m_body = std::move(body); }
    void setError(std::string error) { m_error = std::move(error); }

private:
    RefPtr<HttpRequest> m_request;
    bool m_succeeded = false;
    int m_statusCode = 0;
    std::string m_body;
    std::string m_error;
};

}  // namespace eng
