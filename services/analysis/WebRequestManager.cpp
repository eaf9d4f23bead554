/*
 * Runs each POST as a separate coroutine, so several can be under way at once and may finish in
 * any order. Post starts DoSend, which serialises the body, waits for the reply, logs the outcome
 * and calls back with the untouched body so that the caller can send it again.
 */
#include "services/analysis/WebRequestManager.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpOperation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/task/Wait.h"

#include <nlohmann/json.hpp>

namespace Zor {

engine::Ref<WebRequestManager> WebRequestManager::instance;

void WebRequestManager::Awake() {
    // The component that awakes last takes the place of an earlier one.
    instance = this;
}

void WebRequestManager::Post(const std::string& url, Body data, const std::string& label, Callback callback) {
    StartCoroutine(DoSend(url, std::move(data), label, std::move(callback)));
}

std::string WebRequestManager::ToJson(const Body& body) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : body) {
        // A key that occurs twice keeps its first position and takes the last value.
        json[key] = value;
    }
    return json.dump();
}

// The parameters are taken by value because the coroutine outlives the call to Post; references
// would dangle once it is suspended.
engine::Task WebRequestManager::DoSend(std::string url, Body data, std::string label, Callback callback) {
    engine::Log::Info("[WebRequest] send " + label);
    std::shared_ptr<engine::HttpOperation> request =
        engine::HttpClient::SendAsync(engine::HttpRequest::Post(std::move(url), ToJson(data), "application/json"));
    co_await engine::WaitFor(request);
    const engine::HttpResponse& response = request->response();
    if (response.ok()) {
        // The reply is not read, nor logged: the service may echo the record.
        engine::Log::Info("[WebRequest] send succeed " + label);
    } else {
        engine::Log::Warning("[WebRequest] send error " + label + ": " + response.error);
    }
    // The callback runs after a failure as well, which is how the sender learns that it must keep
    // the body.
    if (callback) {
        callback(response.ok(), data);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WebRequestManager)
