#pragma once

#include "framework/events/Callback.h"

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Framework {

// The game's HTTP requests as resumable tasks hosted by the caller. The component only marks the
// instance; every request is a static routine.
class HttpHelper : public engine::Behaviour {
public:
    using Bytes = std::vector<uint8_t>;
    using BytesCallback = Callback<std::optional<Bytes>>;
    using TextCallback = Callback<std::optional<std::string>>;
    using PostCallback = Callback<bool, std::string>;

    static inline HttpHelper* instance = nullptr;

    // GET with up to retryTimes retries, 0.5 s after each failed attempt (also after the last);
    // calls back with the body, or with nothing once every attempt failed (at once when retryTimes
    // is negative). An attempt fails on a network error or an HTTP error status. The bytes form is a
    // download of the content update, with the downloads' deadline and size limit; the text form is a
    // service's reply, with the services' ones.
    static engine::Task Get(std::string url, int retryTimes, BytesCallback callback);
    static engine::Task Get(std::string url, int retryTimes, TextCallback callback);
    // POST of a JSON text; calls back (true, body) on success, else (false, the error). The request
    // runs for at least leastDeadline before its deadline ends it.
    static engine::Task Post(std::string url, std::string json, PostCallback callback,
                             std::chrono::milliseconds leastDeadline = {});
    // Blocks the calling thread while it downloads the public IP-echo service's answer (a setting),
    // returned without its line feeds; "" when the download fails. The argument is not used.
    static std::string GetSelfIP(int addressFamily);

    void Awake() override;
    void OnDestroy() override;

private:
    // The retrying GET both forms share; calls back with the body text, or nothing.
    static engine::Task GetBody(std::string url, int retryTimes, bool bytesForm,
                                std::function<void(std::optional<std::string>)> done);
};

} // namespace Framework
