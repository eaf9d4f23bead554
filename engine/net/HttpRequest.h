#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request as the client sends it. The factories fill the time-outs, the deadline and the size
// limit from the settings.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;
    // How long to wait for the connection (TLS handshake included).
    std::chrono::milliseconds connectTimeout{0};
    // How long to wait for each part of the reply; a server silent for longer fails the request.
    std::chrono::milliseconds readTimeout{0};
    // How long the whole request may take, however steadily the reply trickles in; 0 for no limit.
    std::chrono::milliseconds deadline{0};
    // The most bytes the reply's body may hold; a longer one fails the request.
    size_t maxBodyBytes = 0;
    // The most bytes the reply may send before its body; more fail the request.
    size_t maxHeaderBytes = 0;

    // A request to a service, whose reply is a short text.
    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // The download of a file of the content update, which may be large and slow.
    static HttpRequest Download(std::string url);
};

} // namespace engine
