/*
 * Builds the small physics scene from which the navigation tests bake their meshes, with helpers
 * to add objects to it, bake it and load the result. Boxes go into the active scene, Bake turns
 * that scene and the current settings into bytes, and BakeAndLoad hands the bytes to NavMesh.
 * These states are global, so they are cleared on both sides of a test.
 */
#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSceneBake.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// A 20 m square floor with a wall across its middle that leaves a 4 m gap at its east end (x 6 to 10),
// and a 4 m island 8 m east of the floor, which no path reaches. The runtime and mesh are fresh for
// every test.
class NavArena : public ::testing::Test {
protected:
    static constexpr int kGround = 10;
    static constexpr int kWall = 11;

    void SetUp() override {
        Reset();
        engine::LayerMask::SetLayerName(kGround, "Ground");
        engine::LayerMask::SetLayerName(kWall, "Wall");
        // Positions are centres: y -0.5 with a height of 1 puts the floor's top at y 0, and the
        // wall reaches from x -2 - 8 = -10 to -2 + 8 = 6.
        Box("Floor", kGround, {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", kWall, {-2, 1.5f, 0}, {16, 3, 1});
        Box("Island", kGround, {20, -0.5f, 0}, {4, 1, 4});
        settings = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSettings>();
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::NavMesh::RemoveAllNavMeshData();
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
    }
    static engine::GameObject* Placed(const char* name, int layer, const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        return object;
    }
    static engine::GameObject* Box(const char* name, int layer, const glm::vec3& position,
                                   const glm::vec3& size) {
        engine::GameObject* object = Placed(name, layer, position);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }
    std::optional<std::string> Bake() const {
        return engine::NavMeshSceneBake::Bake(engine::Runtime::Get().activeScene(), *settings);
    }
    // A failed ASSERT leaves only this function; the caller runs on.
    void BakeAndLoad() const {
        const std::optional<std::string> bytes = Bake();
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(engine::NavMesh::SetNavMeshData(*bytes));
    }

    // Set by SetUp and not to be used after a Runtime::Reset, which empties the scene that holds
    // it.
    engine::NavMeshSettings* settings = nullptr;
};
