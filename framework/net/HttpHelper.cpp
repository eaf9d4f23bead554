/*
 * Turns engine HTTP operations into callbacks. Both Get overloads wrap their callback in a lambda
 * and share GetBody, which owns the retry loop; Post makes a single attempt, and GetSelfIP uses no
 * task and waits in place. Task results arrive through a Callback, so once a watched receiver is
 * destroyed the answer is dropped, although the request and its retries run on.
 */
#include "framework/net/HttpHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpOperation.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace Framework {

namespace {

constexpr float kRetryPause = 0.5f;
constexpr const char* kJsonContentType = "application/json;charset=UTF-8";

} // namespace

void HttpHelper::Awake() {
    instance = this;
}

void HttpHelper::OnDestroy() {
    // Another instance may have taken the slot in its own Awake; only the current holder clears
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

// The url and done are taken by value because the coroutine still needs them after its caller has
// moved on.
engine::Task HttpHelper::GetBody(std::string url, int retryTimes, bool bytesForm,
                                 std::function<void(std::optional<std::string>)> done) {
    // The first attempt is counted too: retryTimes 2 gives remaining 2, 1, 0, so three requests
    // and, when all fail, 1.5 s of pauses before the empty result.
    for (int remaining = retryTimes; remaining >= 0; --remaining) {
        std::shared_ptr<engine::HttpOperation> request = engine::HttpClient::SendAsync(
            bytesForm ? engine::HttpRequest::Download(url) : engine::HttpRequest::Get(url));
        co_await engine::WaitFor(request);
        const engine::HttpResponse& response = request->response();
        if (response.ok()) {
            done(response.body);
            co_return;
        }
        engine::Log::Error(bytesForm
                               ? "Download version config failed, [url]" + engine::Log::OutsideText(url) + "   [error]" + response.error
                               : "Download version config failed " + response.error);
        co_await engine::WaitForSeconds(kRetryPause);
    }
    done(std::nullopt);
}

engine::Task HttpHelper::Get(std::string url, int retryTimes, BytesCallback callback) {
    return GetBody(
        std::move(url), retryTimes, true, [callback = std::move(callback)](std::optional<std::string> body) {
            // An empty body arrives as an empty vector, which the receiver can tell from the
            // nullopt of a failure.
            callback(body ? std::optional<Bytes>(Bytes(body->begin(), body->end())) : std::nullopt);
        });
}

engine::Task HttpHelper::Get(std::string url, int retryTimes, TextCallback callback) {
    return GetBody(
        std::move(url), retryTimes, false,
        [callback = std::move(callback)](std::optional<std::string> body) { callback(std::move(body)); });
}

engine::Task HttpHelper::Post(std::string url, std::string json, PostCallback callback,
                              std::chrono::milliseconds leastDeadline) {
    engine::HttpRequest post = engine::HttpRequest::Post(std::move(url), std::move(json), kJsonContentType);
    // The larger value wins, so the default of zero keeps the request's own deadline and a caller
    // can only lengthen it.
    post.deadline = std::max(post.deadline, leastDeadline);
    std::shared_ptr<engine::HttpOperation> request = engine::HttpClient::SendAsync(std::move(post));
    co_await engine::WaitFor(request);
    const engine::HttpResponse& response = request->response();
    if (response.ok()) {
        callback(true, response.body);
        co_return;
    }
    engine::Log::Info("http error " + response.error);
    callback(false, response.error);
}

std::string HttpHelper::GetSelfIP(int) {
    engine::HttpRequest request =
        engine::HttpRequest::Get(engine::Settings::GetString(engine::Settings::IpEchoUrl));
    // All three limits take the same setting; they matter here because Send holds up the calling
    // thread.
    request.connectTimeout = request.readTimeout = request.deadline =
        std::chrono::milliseconds(engine::Settings::GetInt(engine::Settings::IpEchoTimeoutMs));
    engine::HttpResponse response = engine::HttpClient::Send(request);
    if (!response.ok()) {
        engine::Log::Error("GetSelfIP failed " + response.error);
        return "";
    }
    std::erase(response.body, '\n');
    return response.body;
}

} // namespace Framework
