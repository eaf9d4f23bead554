#pragma once

#include <string>

namespace engine {

enum class HttpResult {
    // A reply with a status below 400 arrived whole.
    Success,
    // No complete reply: bad URL, name lookup, refused or dropped connection, time-out, TLS failure.
    NetworkError,
    // A whole reply whose status is 400 or more.
    HttpError,
};

// The outcome of one HTTP request.
struct HttpResponse {
    HttpResult result = HttpResult::NetworkError;
    // The HTTP status, 0 without a reply.
    int status = 0;
    std::string body;
    // What went wrong, empty on success; never holds the URL, headers or body.
    std::string error;

    bool ok() const { return result == HttpResult::Success; }
};

} // namespace engine
