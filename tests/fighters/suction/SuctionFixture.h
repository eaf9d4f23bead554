#pragma once

#include "../FighterFixture.h"

#include "fighters/role/AttackInfo.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/GameConfig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"

#include <cmath>
#include <string>
#include <vector>

// An arena battle of shipped fighters on a floor, one of them holding a shipped suction weapon (the
// vacuum, or the wolf's mouth). Touches are handed to the weapon by the test, the way its contact
// relays would.
class SuctionFixture : public FighterFixture {
protected:
    // Where ground weapons appear, out of everyone's reach.
    static inline const glm::vec3 kAway{30, 0.2f, 0};

    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        main->weaponDB->Init();
        config.type = Zor::GameType::NormalFight;
        main->curGameConfig = &config;
        Ground(0);
    }
    void TearDown() override {
        main->curGameConfig = nullptr;
        FighterFixture::TearDown();
    }

    // A shipped character template set up as its kind, held by a player slot.
    static Zor::Role* SpawnCharacter(const std::string& name, Zor::RoleType type, const glm::vec3& position) {
        Zor::Role* role = SpawnShipped(name, type, position);
        if (role) {
            role->controlledByPlayer = true;
        }
        return role;
    }
    static Zor::Role* SpawnFighter(const glm::vec3& position) {
        return SpawnCharacter("VuroVir", Zor::RoleType::MainPlayer, position);
    }
    // The character takes the ground form of that weapon id; its hand form, or null.
    static Zor::Weapon* Arm(Zor::Role* role, const std::string& weaponId) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Weapon/" + weaponId + "_Ground");
        if (!prefab || !role || !role->rWeapon) {
            ADD_FAILURE() << "cannot arm with " << weaponId;
            return nullptr;
        }
        auto* ground = engine::Instantiate(*prefab, kAway, glm::quat(1, 0, 0, 0))->GetComponent<Zor::Weapon>();
        role->rWeapon->GetWeapon(ground, true);
        return role->rWeapon->GetCurWeapon();
    }
    // A bone collider of the character, on the role layer: what a weapon's contact relay reports.
    static engine::Collider* BodyCollider(Zor::Role* role) {
        engine::GameObject* body = Child(role->gameObject(), "Root/Body");
        return body ? body->GetComponent<engine::Collider>() : nullptr;
    }
    static void Touch(Zor::Weapon* weapon, Zor::Role* role) { weapon->TriggerEnterAction(BodyCollider(role)); }
    static bool Listed(const Zor::Weapon* weapon, const Zor::Role* role) {
        for (const engine::Ref<Zor::Role>& held : weapon->absorpedRoles) {
            if (held.get() == role) {
                return true;
            }
        }
        return false;
    }
    // The pin on the character's root bone, or null.
    static engine::FixedJoint* Pin(Zor::Role* role) {
        return role->rCurPosRoot->gameObject()->GetComponent<engine::FixedJoint>();
    }
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

    // Records the hits the character lands, for as long as it lives.
    struct Landed {
        explicit Landed(Zor::Role* attacker) : attacker(attacker) { attacker->AtkSuccessAction.Add(listener); }
        ~Landed() {
            if (attacker) {
                attacker->AtkSuccessAction.Remove(listener);
            }
        }
        Landed(const Landed&) = delete;
        Landed& operator=(const Landed&) = delete;

        engine::Ref<Zor::Role> attacker;
        std::vector<Zor::AttackInfo> hits;
        Framework::Callback<const Zor::AttackInfo&> listener{
            [this](const Zor::AttackInfo& info) { hits.push_back(info); }};
    };

    // Counts the holder's releases, for as long as it lives.
    struct Releases {
        explicit Releases(Zor::Role* holder) : holder(holder) { holder->rWeapon->EndAbsorption.Add(listener); }
        ~Releases() {
            if (holder && holder->rWeapon) {
                holder->rWeapon->EndAbsorption.Remove(listener);
            }
        }
        Releases(const Releases&) = delete;
        Releases& operator=(const Releases&) = delete;

        engine::Ref<Zor::Role> holder;
        int count = 0;
        Framework::Callback<> listener{[this]() { ++count; }};
    };

    Zor::Main* main = nullptr;
    Zor::GameConfig config;
};
