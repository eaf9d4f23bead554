#pragma once

#include "../../FighterFixture.h"

#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "game/GameConfig.h"

#include <string>
#include <vector>

// Runs a character's frame step from the engine's, as the game flow does for every live character.
class HolderStepper : public engine::Behaviour {
public:
    void Update() override {
        if (role) {
            role->OnUpdate();
        }
    }

    engine::Ref<Zor::Role> role;
};

// The shipped tables, a main object with its managers, and fighters made of the test ragdoll that
// carry a weapon holder with attach points on the head, the body and both hands, their bodies held
// still.
class HolderFixture : public FighterFixture {
protected:
    // The bones that get an attach point, each a child "WeaponRoot" of the bone.
    static constexpr int kRootBones[] = {Zor::Const::BodyIdx, Zor::Const::HeadIdx, Zor::Const::RightHandIdx,
                                         Zor::Const::LeftHandIdx};

    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        SetGame(Zor::GameType::NormalFight);
    }

    void SetGame(Zor::GameType type) {
        config.type = type;
        main->curGameConfig = &config;
    }

    // A character of that kind and role id whose holder lists the attach points of kRootBones, plus
    // any extra entries the test adds (in front of them).
    Zor::Role* SpawnHolder(const glm::vec3& position, Zor::RoleType type, const std::string& roleId,
                           const std::vector<Zor::RoleWeaponRoot>& extraRoots = {}) {
        engine::GameObject* fighter = SpawnRagdoll(position);
        if (!fighter) {
            return nullptr;
        }
        // The bodies hold still: these characters stand where the test puts them however long it runs.
        std::vector<engine::Rigidbody*> bodies;
        fighter->GetComponentsInChildren(bodies, true);
        for (engine::Rigidbody* body : bodies) {
            body->SetIsKinematic(true);
        }
        auto* holder = fighter->AddComponent<Zor::RoleWeapon>();
        holder->weaponRootsList = extraRoots;
        for (const int bone : kRootBones) {
            Zor::RoleWeaponRoot point;
            point.partIdx = bone;
            point.root = AttachPoint(fighter, bone);
            holder->weaponRootsList.push_back(point);
        }
        auto* role = fighter->AddComponent<Zor::Role>();
        role->Init(type, roleId);
        fighter->AddComponent<HolderStepper>()->role = role;
        return role;
    }

    // A new child "WeaponRoot" of the bone.
    static engine::Transform* AttachPoint(engine::GameObject* fighter, int bone) {
        return engine::GameObject::Create("WeaponRoot",
                                          Child(fighter, kBonePaths[static_cast<size_t>(bone)])->transform())
            ->transform();
    }

    // A bare weapon object of that weapon id, lying free.
    static Zor::Weapon* MakeWeapon(const std::string& id) {
        engine::GameObject* object = engine::GameObject::Create(id);
        auto* weapon = object->AddComponent<Zor::Weapon>();
        weapon->itemID = id;
        return weapon;
    }

    // The loaded row of that id, to change for a case the shipped numbers do not cover.
    template <class Row> static Row* EditRow(const std::string& id) {
        for (Row& row : Row::dataList) {
            if (row.id == id) {
                return &row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }

    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    Zor::Main* main = nullptr;
    Zor::GameConfig config;
};
