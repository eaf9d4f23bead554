/*
 * Builds requests whose time-outs and size limits come from the settings, read anew for each
 * request. The factories share one helper and differ in the deadline and body limit they name.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Settings.h"

namespace engine {

namespace {

std::chrono::milliseconds Milliseconds(std::string_view key) {
    // The value is passed on unclamped; for the deadline, zero or less means that the transfer
    // runs without one.
    return std::chrono::milliseconds(Settings::GetInt(key));
}

// A setting that is no positive size refuses every reply rather than lifting the limit.
size_t Bytes(std::string_view key) {
    const int bytes = Settings::GetInt(key);
    // Cast directly, a negative setting such as -1 would become the largest size_t.
    return bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

HttpRequest WithLimits(std::string url, std::string_view deadline, std::string_view maxBytes) {
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeout = Milliseconds(Settings::HttpConnectTimeoutMs);
    request.readTimeout = Milliseconds(Settings::HttpReadTimeoutMs);
    request.deadline = Milliseconds(deadline);
    request.maxBodyBytes = Bytes(maxBytes);
    request.maxHeaderBytes = Bytes(Settings::HttpMaxHeaderBytes);
    return request;
}

} // namespace

HttpRequest HttpRequest::Get(std::string url) {
    return WithLimits(std::move(url), Settings::HttpDeadlineMs, Settings::HttpMaxReplyBytes);
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    // Starting from Get gives a post the same limits, so only the method and body fields are set
    // here.
    HttpRequest request = Get(std::move(url));
    request.method = "POST";
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return request;
}

HttpRequest HttpRequest::Download(std::string url) {
    return WithLimits(std::move(url), Settings::HttpDownloadDeadlineMs, Settings::HttpMaxDownloadBytes);
}

} // namespace engine
