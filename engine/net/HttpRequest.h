#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request as the client sends it. The factories fill the time-outs from the settings.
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

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
};

} // namespace engine
