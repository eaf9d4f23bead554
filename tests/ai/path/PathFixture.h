#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "ai/controller/RoleAI.h"
#include "ai/controller/RolePathFinder.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>

namespace Zor {

// The first arena loaded with its baked navigation mesh, and a character that walks by its outer move
// input alone: each step its root moves along the input at a fixed walking speed, so a test sees the
// path follower's steering without the ragdoll's sway. The controller has its follower and agent, as
// after a game start, and counts its arrivals.
class PathFixture : public ShippedRunFixture {
protected:
    static constexpr const char* kArena = "01 - Worlds 1";
    // A walking pace of a fighter (m/s), and the root's height over the ground.
    static constexpr float kWalkSpeed = 5.0f;
    static constexpr float kRootHeight = 1.0f;
    // Points on the arena's ground on either side of its walls.
    static constexpr glm::vec3 kWest{-11, 0, -2};
    static constexpr glm::vec3 kEast{11, 0, 3};

    PathFixture() : ShippedRunFixture("ai-path") {}

    void SetUp() override {
        ShippedRunFixture::SetUp();
        engine::SceneManager::LoadScene(kArena);
        Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), kArena);
        ASSERT_TRUE(engine::NavMesh::HasMesh());
        PoolMgrCollection::navMeshPathMgr.Clear();

        engine::GameObject* walker = engine::GameObject::Create("Walker");
        role = walker->AddComponent<Role>();
        input = walker->AddComponent<RoleInput>();
        ai = walker->AddComponent<RoleAI>();
        root = engine::GameObject::Create("Root", walker->transform())->transform();
        role->rCurPosRoot = root;
        role->rInput = input;
        role->rAI = ai;
        ai->role = role;
        ai->pathFinder = std::make_unique<RolePathFinder>();
        ai->pathFinder->Init(role);
        ai->navAgent = engine::GameObject::Create("WalkernavAgent")->AddComponent<engine::NavMeshAgent>();
        ai->arriveAction = [this] { OnArrive(); };
        PlaceOnGround(kWest);
    }
    void TearDown() override {
        PoolMgrCollection::navMeshPathMgr.Clear();
        ShippedRunFixture::TearDown();
    }

    // Puts the root over a ground point and the controller's ground point under it.
    void PlaceOnGround(const glm::vec3& point) {
        root->SetPosition(point + glm::vec3(0, kRootHeight, 0));
        ai->navPosition = point;
    }
    // One frame of the character: the follower steers, then the root walks along the input.
    void Walk() {
        ai->pathFinder->OnUpdate();
        const glm::vec3 step = glm::vec3(input->outerInputX, 0, input->outerInputZ) * kWalkSpeed * kFrame;
        PlaceOnGround(ai->navPosition + step);
    }
    // Walks until the follower stops, at most a minute; false when it still follows a path.
    bool WalkToTheEnd() {
        for (int i = 0; i < 60 * 60 && ai->HasTargetPoint(); ++i) {
            Walk();
        }
        return !ai->HasTargetPoint();
    }

    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    glm::vec2 OuterInput() const { return {input->outerInputX, input->outerInputZ}; }
    RolePathFinder& follower() const { return *ai->pathFinder; }

    void OnArrive() {
        ++arrivals;
        arrivedAt = root->position();
    }

    Role* role = nullptr;
    RoleInput* input = nullptr;
    RoleAI* ai = nullptr;
    engine::Transform* root = nullptr;
    int arrivals = 0;
    glm::vec3 arrivedAt{0.0f};
};

} // namespace Zor
