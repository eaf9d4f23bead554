#pragma once

#include "data/static/StaticDataLoader.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Const.h"
#include "game/Main.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// A fresh run over the shipped bundles, as the game reads them: the physics layers and collision
// matrix, the tables a test asks for, and the test ragdoll turned into a fighter. One fixed physics
// step per frame.
class FighterFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    // The test ragdoll's bones by name path below its root, in bone-index order.
    static constexpr std::array<const char*, 17> kBonePaths = {
        "Root",
        "Root/Body",
        "Root/Body/Neck1/Neck2/Head",
        "Root/Body/UpperRightArm",
        "Root/Body/UpperRightArm/LowerRightArm",
        "Root/Body/UpperLeftArm",
        "Root/Body/UpperLeftArm/LowerLeftArm",
        "Root/UpperRightLeg",
        "Root/UpperRightLeg/LowerRightLeg",
        "Root/UpperLeftLeg",
        "Root/UpperLeftLeg/LowerLeftLeg",
        "Root/UpperRightLeg/LowerRightLeg/RightFoot",
        "Root/UpperLeftLeg/LowerLeftLeg/LeftFoot",
        "Root/Body/UpperRightArm/LowerRightArm/RightHand",
        "Root/Body/UpperLeftArm/LowerLeftArm/LeftHand",
        "Root/Body/Neck1",
        "Root/Body/Neck1/Neck2",
    };

    using BoneField = engine::Ref<engine::GameObject> Zor::APRController::*;
    // The controller's bone-object fields in bone-index order; the hands are given by their bodies.
    static constexpr std::array<BoneField, 17> kBoneFields = {
        &Zor::APRController::Root,
        &Zor::APRController::Body,
        &Zor::APRController::Head,
        &Zor::APRController::UpperRightArm,
        &Zor::APRController::LowerRightArm,
        &Zor::APRController::UpperLeftArm,
        &Zor::APRController::LowerLeftArm,
        &Zor::APRController::UpperRightLeg,
        &Zor::APRController::LowerRightLeg,
        &Zor::APRController::UpperLeftLeg,
        &Zor::APRController::LowerLeftLeg,
        &Zor::APRController::RightFoot,
        &Zor::APRController::LeftFoot,
        nullptr,
        nullptr,
        &Zor::APRController::Neck1,
        &Zor::APRController::Neck2,
    };

    void SetUp() override {
        ResetWorld();
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        engine::Time::SetFixedDeltaTime(kStep);
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
    }
    void TearDown() override {
        ResetWorld();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder);
    }

    static void ResetWorld() {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
    }
    // The shipped tables of those names, read through the main object's resource manager when there
    // is one, else through one of their own, so the test still decides whether there is a main object.
    static void LoadTables(const std::vector<std::string>& names) {
        if (Framework::ResourceManager::instance) {
            EXPECT_TRUE(Framework::StaticDataLoader::InitStaticData(names, Zor::Const::STATIC_DATA_PATH));
            return;
        }
        engine::GameObject* loader = engine::GameObject::Create("TableLoader");
        loader->AddComponent<Framework::ResourceManager>()->Init();
        EXPECT_TRUE(Framework::StaticDataLoader::InitStaticData(names, Zor::Const::STATIC_DATA_PATH));
        engine::Runtime::Get().DestroyNow(loader);
    }
    // The shipped character template of that name set up as its kind at the position; null, with a
    // failure, when it cannot be made.
    static Zor::Role* SpawnShipped(const std::string& name, Zor::RoleType type, const glm::vec3& position) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/" + name);
        engine::GameObject* object = prefab ? engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0)) : nullptr;
        Zor::Role* role = object ? object->GetComponent<Zor::Role>() : nullptr;
        if (!role) {
            ADD_FAILURE() << "no shipped template " << name;
            return nullptr;
        }
        role->Init(type, name);
        return role;
    }
    // The fighter's pick-up trigger: the collider tagged "Player" that ground items react to.
    static engine::Collider* PickCollider(Zor::Role* role) {
        std::vector<engine::Collider*> colliders;
        role->gameObject()->GetComponentsInChildren(colliders);
        for (engine::Collider* collider : colliders) {
            if (collider->gameObject()->CompareTag("Player")) {
                return collider;
            }
        }
        ADD_FAILURE() << "no pick-up trigger";
        return nullptr;
    }
    // A main object with only the managers it makes itself (countdowns, debug switches, layers).
    static Zor::Main* MakeMain() { return engine::GameObject::Create("Main")->AddComponent<Zor::Main>(); }
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Runtime::Get().Frame(engine::Time::fixedDeltaTime());
        }
    }
    // A static box on the named layer whose top face is at height top.
    static engine::GameObject* Ground(float top, const char* layer = Zor::Const::GroundLayerMask) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(engine::LayerMask::NameToLayer(layer));
        ground->transform()->SetPosition({0, top - 0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        return ground;
    }
    static engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
        engine::Transform* child = root->transform()->Find(path);
        return child ? child->gameObject() : nullptr;
    }

    // The shipped 17-bone test ragdoll made a character of that role id: a part on every bone, the
    // controller, the move input and the character, set up as a template's would be. Its steps are
    // left to the test (the character's own steps are driven from outside it).
    static Zor::Role* SpawnFighter(const glm::vec3& position, const std::string& roleId = "VuroVir") {
        engine::GameObject* fighter = SpawnRagdoll(position);
        if (!fighter) {
            return nullptr;
        }
        auto* role = fighter->AddComponent<Zor::Role>();
        role->Init(Zor::RoleType::Null, roleId);
        return role;
    }
    // The shipped 17-bone test ragdoll with a part on every bone, the controller and the move input,
    // ready for the character component; null, with a failure, when it cannot be made.
    static engine::GameObject* SpawnRagdoll(const glm::vec3& position) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Test/TestRagdoll");
        if (!prefab) {
            ADD_FAILURE() << "no test ragdoll";
            return nullptr;
        }
        engine::GameObject* fighter = engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0));
        auto* apr = fighter->AddComponent<Zor::APRController>();
        for (size_t i = 0; i < kBonePaths.size(); ++i) {
            engine::GameObject* bone = Child(fighter, kBonePaths[i]);
            if (!bone) {
                ADD_FAILURE() << "the test ragdoll has no " << kBonePaths[i];
                return nullptr;
            }
            bone->AddComponent<Zor::APRPartHolder>();
            if (BoneField field = kBoneFields[i]) {
                apr->*field = bone;
            }
        }
        apr->RightHand =
            Child(fighter, kBonePaths[Zor::Const::RightHandIdx])->GetComponent<engine::Rigidbody>();
        apr->LeftHand =
            Child(fighter, kBonePaths[Zor::Const::LeftHandIdx])->GetComponent<engine::Rigidbody>();
        fighter->AddComponent<Zor::RoleInput>();
        return fighter;
    }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }
    // The two are one rotation (q and -q included).
    static void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected,
                                   const std::string& what = "") {
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, 1e-5f)
            << what;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-fighters-" + std::to_string(::getpid()));
};
