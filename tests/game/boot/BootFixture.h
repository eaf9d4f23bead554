#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "data/docs/LoadSaveSystem.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "services/sdk/SDKMgr.h"
#include "tests/support/ScriptedPublisherSdk.h"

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

// The platform services as a test scripts them: the publisher SDK behind the Java bridge, the consent
// and the real-name step, whose call is written to the SDK's journal too.
struct ScriptedServices {
    // Given: the hub's privacy switch is off; not given: the player's stored answer, asked in the dialog.
    void SetConsent(bool given) {
        hub->usePrivacy = !given;
        hub->askConsent = true;
    }

    ScriptedPublisherSdk sdk;
    std::vector<std::string>& calls = sdk.calls;
    bool passRealName = true;
    std::string lastUserId;
    SDKMgr* hub = nullptr;
};

// A fresh run of the shipped start scene, its creation trace read from the log.
class BootFixture : public ShippedRunFixture {
protected:
    BootFixture() : ShippedRunFixture("boot") {}

    // The start scene with scripted platform services and the consent given, before the first frame.
    ScriptedServices* BootScripted() {
        // One scripted SDK at a time: the old one leaves the bridge before the new one takes it.
        scripted.reset();
        scripted = std::make_unique<ScriptedServices>();
        main = BuildLaunch();
        scripted->hub = SDKMgr::instance.get();
        if (!main || !scripted->hub) {
            return nullptr;
        }
        scripted->SetConsent(true);
        scripted->hub->realNameStep = [services = scripted.get()](const std::string& userId,
                                                                 Framework::Callback<> onPass) {
            services->calls.push_back("RealNameAuth");
            services->lastUserId = userId;
            if (services->passRealName) {
                onPass();
            }
        };
        return scripted.get();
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

    std::unique_ptr<ScriptedServices> scripted;
    Main* main = nullptr;
    LogCapture log;
};

} // namespace Zor
