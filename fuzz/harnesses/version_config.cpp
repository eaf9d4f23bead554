#include "FuzzSupport.h"

#include "framework/update/VersionManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"

#include <mutex>

namespace {

// An update server on the loopback whose version configuration is the input under way, and whose
// every other file is missing.
class ConfigServer {
public:
    ConfigServer() {
        http_.server().Get("/" + std::string(Framework::VersionManager::VERSION_CONFIG),
                           [this](const httplib::Request&, httplib::Response& response) {
                               std::lock_guard lock(mutex_);
                               response.set_content(config_, "application/json");
                           });
        http_.Start();
    }

    std::string root() const { return http_.Url(""); }
    void SetConfig(std::string_view text) {
        std::lock_guard lock(mutex_);
        config_.assign(text);
    }

private:
    LoopbackHttpServer http_;
    std::mutex mutex_;
    std::string config_;
};

} // namespace

// The update server's version configuration, read by one version check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static ConfigServer server;
    server.SetConfig(fuzz::Text(data, size));
    auto* manager = engine::GameObject::Create("VersionManager")->AddComponent<Framework::VersionManager>();
    manager->SetDownloadRootPath(server.root());
    bool finished = false;
    manager->CheckVersionConfig(
        {}, Framework::VersionManager::FinishedCallback(manager, [&finished](bool) { finished = true; }));
    PumpFramesUntil([&finished] { return finished; });
    engine::Runtime::Reset();
    return 0;
}
