#pragma once

#include "data/docs/LoadSaveSystem.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "game/startup/StartupServices.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ObjectTree.h"
#include "engine/task/Wait.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Zor {

// The platform services as a test scripts them: each answer is a field, each call is recorded.
class ScriptedServices : public StartupServices {
public:
    bool privacyAgress() const override { return consent; }
    void RequestPrivacy() override { calls.push_back("RequestPrivacy"); }
    engine::Task PostInit() override {
        calls.push_back("PostInit");
        while (!loginDone) {
            co_await engine::NextFrame();
        }
    }
    bool LoginRefused() const override { return loginRefused; }
    void RealNameAuth(const std::string& userId, Framework::Callback<> onPass) override {
        calls.push_back("RealNameAuth");
        lastUserId = userId;
        if (passRealName) {
            onPass();
        }
    }
    bool IsShowingSplash() const override { return showingSplash; }
    void EndShowSplash() override { calls.push_back("EndShowSplash"); }
    void PlaySplashAds() override { calls.push_back("PlaySplashAds"); }
    void ExitGame() override { calls.push_back("ExitGame"); }

    bool consent = true;
    bool loginDone = true;
    bool loginRefused = false;
    bool passRealName = true;
    bool showingSplash = false;
    std::string lastUserId;
    std::vector<std::string> calls;
};

// A fresh run over the shipped content and a data folder of its own, with the network up and the
// time server pointed at a closed loopback port, so nothing leaves the machine.
class BootFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60;

protected:
    void SetUp() override {
        ResetWorld();
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
        engine::Settings::SetString(engine::Settings::TimeServer, "127.0.0.1");
        engine::Settings::SetInt(engine::Settings::TimeServerPort, 9);
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Framework::LoadSaveSystem::Setup();
    }
    void TearDown() override {
        ResetWorld();
        engine::Network::SetReachabilityOverride(std::nullopt);
        engine::Settings::Reset();
        engine::Application::ResetQuit();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder);
    }
    static void ResetWorld() {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Input::Reset();
    }

    // The shipped start scene built into the active scene: its main object runs the creation step.
    static Main* BuildLaunch() {
        std::optional<std::string> text = engine::Assets::source()->ReadScene("Launch");
        EXPECT_TRUE(text.has_value());
        if (!text) {
            return nullptr;
        }
        engine::ObjectTree::BuildScene(nlohmann::json::parse(*text), engine::Runtime::Get().activeScene(),
                                       "Launch");
        return Main::Instance.get();
    }
    // The start scene with scripted platform services, installed before the first frame.
    ScriptedServices* BootScripted() {
        main = BuildLaunch();
        if (!main) {
            return nullptr;
        }
        auto services = std::make_unique<ScriptedServices>();
        ScriptedServices* scripted = services.get();
        main->startupServices = std::move(services);
        return scripted;
    }
    static bool Exists(const std::string& copy) {
        return engine::GameObject::Find(copy + "(Clone)") != nullptr;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // The step lines of the creation trace, in order.
    std::vector<std::string> Trace() const {
        std::vector<std::string> steps;
        for (const std::string& line : log.lines) {
            if (size_t at = line.find("[Startup] "); at != std::string::npos) {
                steps.push_back(line.substr(at + 10));
            }
        }
        return steps;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-boot-" + std::to_string(::getpid()));
    Main* main = nullptr;
    LogCapture log;
};

} // namespace Zor
