#pragma once

#include "data/docs/LoadSaveSystem.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleReadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace Zor {

// A fresh run over the shipped content and a data folder of its own, with the network up and the
// time server pointed at a closed loopback port, so nothing leaves the machine. Frames advance the
// headless driver's fixed frame.
class ShippedRunFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60;

protected:
    // The data folder is named after the kind of run and the process, so parallel programs keep apart.
    explicit ShippedRunFixture(const std::string& kind)
        : folder(std::filesystem::temp_directory_path() / ("vurovir-" + kind + "-" + std::to_string(::getpid()))) {}

    void SetUp() override {
        ResetWorld();
        // A folder left by a run that died before its tear-down would hand this one its documents.
        std::filesystem::remove_all(folder);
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
    // One fixed frame, after the bundle reader has read what earlier frames asked for, so a load lands
    // on the same frame however busy the machine is.
    static void Step() {
        engine::BundleReadQueue::Get().WaitUntilRead();
        engine::Runtime::Get().Frame(kFrame);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    // A tap on the middle of the widget, as a finger gives it. The finger comes a frame later at the
    // earliest, on the screen as its layout placed it at the end of that frame.
    static void Tap(engine::GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        // The screen may close in the frame the finger waits: then there is nothing left to tap.
        const engine::Ref<engine::GameObject> target(widget);
        Frames(1);
        ASSERT_TRUE(target) << "the widget went before the finger came";
        const auto corners = widget->GetComponent<engine::RectTransform>()->GetWorldCorners();
        glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::Canvas* canvas = widget->GetComponentInParent<engine::Canvas>();
        if (const engine::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr) {
            centre = camera->WorldToScreenPoint(centre);
        }
        // The platform adds the input system in a real run; without it no finger reaches the game.
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        for (auto action : {engine::Input::TouchAction::Down, engine::Input::TouchAction::Up}) {
            engine::Input::InjectTouch(0, action, glm::vec2(centre));
            Frames(1);
        }
    }

    const std::filesystem::path folder;
};

} // namespace Zor
