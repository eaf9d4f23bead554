#pragma once

#include "services/sdk/DorvikLogin.h"
#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"
#include "services/sdk/UILoginFailureTips.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/ScriptedPublisherSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Coroutine.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace Zor {

// A platform hub on a scene object with the publisher SDK scripted behind the bridge, the start
// scene's login-failure notice, and a loopback login service whose reply each test sets.
class HubFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::Runtime::Reset();
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 500);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 500);
        engine::Settings::SetString(engine::Settings::PublisherAppId, "20230417");
        server.server().Post("/", [this](const httplib::Request& request, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(replyDelayMs.load()));
            std::lock_guard lock(mutex);
            postedBody = request.body;
            postedType = request.get_header_value("Content-Type");
            ++posts;
            response.status = replyStatus;
            if (trickle) {
                Trickle(response);
            } else {
                response.set_content(replyBody, "application/json");
            }
        });
        server.Start();
        engine::Settings::SetString(engine::Settings::PublisherServiceRoot, server.Url("/"));
        MakeNotice();
    }
    // A fresh world for the next case of a table, with the same settings and service.
    void NextCase() {
        engine::Runtime::Reset();
        log.lines.clear();
        sdk.calls.clear();
        MakeNotice();
    }
    // The start scene's notice: a text and a quit button, hidden when made.
    static void MakeNotice() {
        engine::GameObject* notice = engine::GameObject::Create("UILoginFailureTips");
        engine::GameObject::Create("Quit", notice->transform())->AddComponent<engine::Button>();
        notice->AddComponent<UILoginFailureTips>();
    }
    void TearDown() override {
        // A reply that never ends keeps its handler running until the service stops; it writes into
        // this fixture, so the service stops before any of the fixture goes.
        server.Stop();
        engine::Runtime::Reset();
        engine::Settings::Reset();
        engine::Application::ResetQuit();
    }

    // The hub of the main object, initialised with the bridge on unless told otherwise.
    SDKMgr* MakeHub(bool closeDorvik = false) {
        hub = engine::GameObject::Create("Main")->AddComponent<SDKMgr>();
        hub->usePrivacy = false;
        hub->closeDorvik = closeDorvik;
        hub->Init();
        return hub;
    }
    DorvikMgr& dorvik() { return *hub->dorvikMgr; }
    DorvikLogin* session() { return dorvik().LoginSession.get(); }
    // Starts the start-up routine on the hub's object, the way the main object runs it.
    void StartPostInit() {
        postInitStart = engine::Time::time();
        postInit = hub->StartCoroutine(dorvik().PostInit());
    }
    bool PostInitRunning() const { return postInit.IsRunning(); }
    static bool NoticeShown() { return engine::GameObject::Find("UILoginFailureTips") != nullptr; }
    // Frames until the condition holds (network replies come on other threads). While the login's
    // request is out they advance no time, so the login's wait counts the game's frames alone, however
    // long the machine takes to deliver the reply.
    bool PumpUntil(const std::function<bool()>& done) {
        return PumpFramesUntil(done, [this] { return !LoginRequestOut(); });
    }
    // The start-up routine has posted the switch-state request and its reply has not been handled.
    bool LoginRequestOut() {
        return PostInitRunning() && session() && session()->isAuthSuccess &&
               !engine::Settings::GetString(engine::Settings::PublisherServiceRoot).empty() &&
               !log.Contains("[Login]login rsp data:");
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    int Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }

    LogCapture log;
    ScriptedPublisherSdk sdk;
    LoopbackHttpServer server;
    SDKMgr* hub = nullptr;
    engine::Coroutine postInit;
    double postInitStart = 0;
    // The login service: its reply, and what it was sent.
    int replyStatus = 200;
    std::string replyBody;
    // Instead of the body, a reply that never ends.
    bool trickle = false;
    // How long the service takes before it answers, as on a loaded machine.
    std::atomic<int> replyDelayMs{0};
    std::mutex mutex;
    std::string postedBody;
    std::string postedType;
    int posts = 0;
};

} // namespace Zor
