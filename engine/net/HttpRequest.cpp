#include "engine/net/HttpRequest.h"

#include "engine/core/Settings.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeout = std::chrono::milliseconds(Settings::GetInt(Settings::HttpConnectTimeoutMs));
    request.readTimeout = std::chrono::milliseconds(Settings::GetInt(Settings::HttpReadTimeoutMs));
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest request = Get(std::move(url));
    request.method = "POST";
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return request;
}

} // namespace engine
