/*
 * Gives each physics test an empty engine and the shorthand to fill and step it. SetUp clears the
 * runtime, the physics world and the layer names, sets the fixed step and installs the content
 * source that LoadArena reads through; TearDown clears the same state and drops the source. That
 * state is reached through static calls, so a derived SetUp must call this one before it builds
 * anything, and a test that needs several fresh worlds can call SetUp again in its own body.
 * Settings and arena are loaded only when a test asks.
 */
#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/ObjectTree.h"
#include "tests/engine/physics/ContentSource.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh runtime and physics world with the shipped content, stepped one fixed step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    // In seconds, so 50 steps make one second of simulated time.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Time::SetFixedDeltaTime(kStep);
        engine::Assets::SetSource(std::make_unique<ContentSource>());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Assets::SetSource(nullptr);
    }

    // The step length is read again for each frame, so a test that changes the fixed delta still
    // advances by whole steps.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Runtime::Get().Frame(engine::Time::fixedDeltaTime());
        }
    }
    // A failed ASSERT returns from this helper only; the caller runs on with the failure recorded.
    static void LoadGameSettings() {
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
    }
    static void LoadArena() {
        auto text = engine::Assets::source()->ReadScene("PhysicsTestArena");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(engine::ObjectTree::BuildScene(nlohmann::json::parse(*text),
                                                   engine::Runtime::Get().activeScene(), "PhysicsTestArena"));
    }
    // Gives nullptr when the prefab does not load, so callers assert on the result before using
    // it.
    static engine::GameObject* SpawnRagdoll(const glm::vec3& position) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Test/TestRagdoll");
        return prefab ? engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0)) : nullptr;
    }

    // A box, static unless it gets a body.
    static engine::GameObject* Box(const char* name, const glm::vec3& position, const glm::vec3& size,
                                   float mass = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (mass > 0) {
            object->AddComponent<engine::Rigidbody>()->SetMass(mass);
        }
        return object;
    }
    static engine::GameObject* Ball(const char* name, const glm::vec3& position, float radius,
                                    float mass = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        if (mass > 0) {
            object->AddComponent<engine::Rigidbody>()->SetMass(mass);
        }
        return object;
    }
    // One unit thick and centred at y = -0.5, so its top face lies at y = 0 and a unit box rests
    // on it with its centre at 0.5.
    static engine::GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};
