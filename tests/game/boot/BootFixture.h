#pragma once

#include "tests/game/ShippedRunFixture.h"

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

// A fresh run of the shipped start scene, its creation trace read from the log.
class BootFixture : public ShippedRunFixture {
protected:
    BootFixture() : ShippedRunFixture("boot") {}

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

    Main* main = nullptr;
    LogCapture log;
};

} // namespace Zor
