#pragma once

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <unistd.h>

// A run over the shipped content, read from the bundles beside the test program as the game reads
// them, with the game's physics layers and the input system; one fixed physics step per frame.
class TemplateFixture : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Runtime::Get().Frame(kStep);
        }
    }

protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Input::Reset();
        engine::Time::SetFixedDeltaTime(kStep);
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Input::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    // The fighter test arena: its main object, map, fighters, ragdolls and driver; the driver sets the
    // fighters up at the first frame.
    static void LoadArena() {
        auto text = engine::Assets::source()->ReadScene("FighterTestArena");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(engine::ObjectTree::BuildScene(nlohmann::json::parse(*text),
                                                   engine::Runtime::Get().activeScene(), "FighterTestArena"));
    }
    static Zor::Role* Character(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Zor::Role>() : nullptr;
    }
    static glm::vec3 RootPosition(const Zor::Role& role) { return role.apr->Root->transform()->position(); }
    // How far the root's up axis leans from the world's: 1 upright, 0 on its side.
    static float Uprightness(const Zor::Role& role) {
        return glm::dot(role.apr->Root->transform()->up(), glm::vec3(0, 1, 0));
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-templates-" + std::to_string(::getpid()));
};
