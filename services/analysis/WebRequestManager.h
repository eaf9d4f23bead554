#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zor {

// The maker's analytics client's poster: a component of the scene that runs each POST as a task of
// its own, so posts end with the scene. Logs name what is sent, never the body: a record carries the
// device, user and install ids.
class WebRequestManager : public engine::Behaviour {
public:
    // A flat JSON object of strings, in key order.
    using Body = std::vector<std::pair<std::string, std::string>>;
    // Whether the body was accepted (a reply below HTTP 400), and the body itself.
    using Callback = std::function<void(bool sent, const Body& body)>;

    // The manager of the current scene; null when it has none.
    static engine::Ref<WebRequestManager> instance;

    void Awake() override;

    // POSTs the body as JSON; label names it in the log (an event id).
    void Post(const std::string& url, Body data, const std::string& label, Callback callback);

    // The body as compact JSON text.
    static std::string ToJson(const Body& body);

private:
    engine::Task DoSend(std::string url, Body data, std::string label, Callback callback);
};

} // namespace Zor
