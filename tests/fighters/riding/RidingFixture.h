#pragma once

#include "tests/fighters/role/RoleFixture.h"

#include "fighters/riding/Rider.h"
#include "fighters/riding/RoleRider.h"
#include "fighters/riding/SceneRiders.h"
#include "fighters/weapons/RoleWeapon.h"
#include "game/Const.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/serial/Instantiate.h"

#include <glm/geometric.hpp>
#include <string>

namespace Zor {

// The shipped alpaca fighter and the shipped tortoise mount on flat ground in an arena battle that has
// not started (no rescue hands): the fighter stepped as the game flow steps characters, the tortoise as
// the scene's mounts are stepped.
class RidingTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        engine::GameObject::Create("Main")->AddComponent<Main>();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(
            Framework::StaticDataLoader::StartupTableNames(), "Assets/ABData/StaticData/"));
        SetGame(GameType::NormalFight, false);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(engine::LayerMask::NameToLayer(Const::GroundLayerMask));
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});

        fighter = MakeFighter("Fighter", {0, 0.02f, -5});
        mount = MakeMount({0, 0.02f, 0});
        ASSERT_TRUE(fighter && mount);
        ASSERT_TRUE(fighter->rRider) << "every fighter can ride";
        Run(1);
    }

    static Role* MakeFighter(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = Spawn("VuroVir", position);
        Role* role = object ? object->GetComponent<Role>() : nullptr;
        if (!role) {
            return nullptr;
        }
        object->name = name;
        role->Init(RoleType::MainPlayer, "VuroVir");
        object->AddComponent<RoleStepper>()->role = role;
        return role;
    }
    // The tortoise placed on the scene with the scene's mounts set up and stepped around it.
    static Rider* MakeMount(const glm::vec3& position) {
        engine::GameObject* object = Spawn("Tortoise", position);
        Rider* rider = object ? object->GetComponent<Rider>() : nullptr;
        if (!rider) {
            return nullptr;
        }
        object->name = "Tortoise";
        auto* riders = engine::GameObject::Create("SceneRiders")->AddComponent<SceneRiders>();
        riders->riders.push_back({rider, "Tortoise"});
        return rider;
    }
    static engine::GameObject* Spawn(const std::string& prefabName, const glm::vec3& position) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/" + prefabName);
        return prefab ? engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0)) : nullptr;
    }

    // The fighter walks toward the mount until it starts climbing on (at most 5 s); false if it never does.
    bool WalkOn(Role& walker) {
        for (int frame = 0; frame < 300 && !walker.rRider->IsRiding(); ++frame) {
            const glm::vec3 to = mount->rCurPosRoot->position() - walker.rCurPosRoot->position();
            const glm::vec3 dir = glm::normalize(glm::vec3(to.x, 0, to.z));
            walker.rInput->SetOuterInput(dir.x, dir.z);
            Run(kFrame);
        }
        walker.rInput->SetOuterInput(0, 0);
        return walker.rRider->IsRiding();
    }
    // Walks on, waits out the climb and lets the pair settle from the jolt of the joint taking hold.
    bool Seat() {
        if (!WalkOn(*fighter)) {
            return false;
        }
        Run(2.5f);
        return !mount->startRide && mount->isRided;
    }

    static engine::ConfigurableJoint* RootJoint(const Role& role) {
        return role.apr->GetBodyPart(Const::RootIdx)->joint;
    }
    static engine::Rigidbody* RootBody(const Role& role) { return role.apr->GetBodyPart(Const::RootIdx)->rigid; }
    float SeatDistance() const {
        return glm::distance(fighter->rCurPosRoot->position(), mount->ridePoint->position());
    }
    // The fighter stands on its own again: nothing holds its Root, its ragdoll steers itself under gravity.
    void ExpectFree(const Role& role) {
        EXPECT_FALSE(role.rRider->IsRiding());
        EXPECT_EQ(RootJoint(role)->connectedBody(), nullptr);
        EXPECT_EQ(RootJoint(role)->xMotion, engine::ConfigurableJointMotion::Free);
        EXPECT_TRUE(RootBody(role)->useGravity());
        EXPECT_TRUE(role.apr->useControls);
        EXPECT_EQ(role.rInput->apr.get(), role.apr.get()) << "its input steers itself";
    }

    // A weapon's shove from the attacker on the victim.
    static AttackInfo Shove(Role* attacker, Role* victim, float force) {
        AttackInfo info;
        info.attacker = attacker;
        info.victim = victim;
        info.hitObjType = HitObjType::Weapon;
        info.hitPoint = attacker->rCurPosRoot->position();
        info.hitYOffset = 0.3f;
        info.hitForce = force;
        info.hitTime = 0.6f;
        info.hitForceDecrease = 0.85f;
        return info;
    }
    // A hit delivered the way weapons deliver theirs: only when the victim may be hit.
    static bool Strike(Role* attacker, Role* victim, float force) {
        if (!victim->CanBeHit(attacker)) {
            return false;
        }
        victim->OnBeHit(Shove(attacker, victim, force), true);
        return true;
    }

    Role* fighter = nullptr;
    Rider* mount = nullptr;
};

} // namespace Zor
