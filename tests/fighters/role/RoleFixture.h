#pragma once

#include "data/static/SDRole.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/GodHand.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/GameConfig.h"
#include "game/Main.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Zor {

// Drives a character's steps from the engine's, as the game flow does for every live character.
class RoleStepper : public engine::Behaviour {
public:
    void Update() override {
        if (role) {
            role->OnUpdate();
        }
    }
    void FixedUpdate() override {
        if (role) {
            role->OnFixedUpdate();
        }
    }

    engine::Ref<Role> role;
};

// What a test character carries beyond its Root bone.
struct FighterParts {
    // The Root bone has a body and a box, so physics moves it.
    bool rootBody = false;
    // The Root bone carries an audio listener.
    bool listener = false;
    bool realControll = false;
    // The kind the character is set up as, which gives it its handler.
    RoleType type = RoleType::MainPlayer;
};

// A run on the shipped content with the game's physics layers, frames of a fixed 1/60 s and a game
// type the test chooses for the main object.
class ShippedRunTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    void SetGame(GameType type, bool started) {
        config.type = type;
        Main::Instance->curGameConfig = &config;
        Main::Instance->isStartGame = started;
    }

    static void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }

    // The rescue hands in the scene.
    static std::vector<GodHand*> Hands() {
        std::vector<GodHand*> hands;
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (GodHand* hand = object->GetComponent<GodHand>()) {
                hands.push_back(hand);
            }
        }
        return hands;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-role-" + std::to_string(::getpid()));
    GameConfig config;
};

// A main object with its managers and the static tables, in an arena battle under way unless the test
// says otherwise. Characters are built small: an object with the character, its input and its ragdoll
// controller, and a Root bone the test places by hand (no body unless asked, so only the test moves it).
class RoleTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(
            Framework::StaticDataLoader::StartupTableNames(), "Assets/ABData/StaticData/"));
        SetGame(GameType::NormalFight, true);
    }

    // A fighter whose Root bone stands at rootPos, initialised with the given role id.
    Role* MakeFighter(const glm::vec3& rootPos, FighterParts parts = {},
                      const std::string& roleID = "VuroVir") {
        engine::GameObject* object = engine::GameObject::Create("Fighter");
        object->AddComponent<RoleInput>();
        APRController* apr = object->AddComponent<APRController>();
        Role* role = object->AddComponent<Role>();
        engine::GameObject* root = engine::GameObject::Create("Root", object->transform());
        root->SetLayer(engine::LayerMask::NameToLayer("Role"));
        root->transform()->SetPosition(rootPos);
        if (parts.rootBody) {
            root->AddComponent<engine::Rigidbody>()->SetMass(5);
            root->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 0.6f});
        }
        if (parts.listener) {
            root->AddComponent<engine::AudioListener>();
        }
        root->AddComponent<APRPartHolder>();
        apr->Root = root;
        role->realControll = parts.realControll;
        role->Init(parts.type, roleID);
        object->AddComponent<RoleStepper>()->role = role;
        return role;
    }

    // A static box of the named layer whose top is at height top, under the point.
    engine::GameObject* Floor(const char* layer, const glm::vec3& under, float top) {
        engine::GameObject* box = engine::GameObject::Create(layer);
        box->SetLayer(engine::LayerMask::NameToLayer(layer));
        box->transform()->SetPosition({under.x, top - 0.5f, under.z});
        box->AddComponent<engine::BoxCollider>()->SetSize({6, 1, 6});
        return box;
    }

    Main* main = nullptr;
};

} // namespace Zor
