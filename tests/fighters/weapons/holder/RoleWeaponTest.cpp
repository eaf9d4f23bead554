#include "HolderFixture.h"

#include "data/static/SDRole.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/handlers/WildAnimalWeaponHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Zor::EWeaponProperty;
using Zor::GameType;
using Zor::Role;
using Zor::RoleType;
using Zor::RoleWeapon;
using Zor::Weapon;

class RoleWeaponTest : public HolderFixture {
protected:
    // The colliders of the weapon's relays, which are live only while a wolf bites.
    static std::vector<engine::Collider*> RelayColliders(const Weapon& weapon) {
        std::vector<engine::Collider*> colliders;
        for (const engine::Ref<Zor::ItemCollisionHolder>& relay : weapon.collisionHolders) {
            if (engine::Collider* collider = relay ? relay->col() : nullptr) {
                colliders.push_back(collider);
            }
        }
        return colliders;
    }
    static void ExpectLive(const Weapon& weapon, bool live, const char* when) {
        for (const engine::Collider* collider : RelayColliders(weapon)) {
            EXPECT_EQ(collider->enabled(), live) << when;
        }
    }

    // A computer fighter (row "VuroVir", weapon level 1) held by a slot, allowed to attack.
    Role* Fighter(const glm::vec3& position, const std::string& roleId = "VuroVir") {
        Role* role = SpawnHolder(position, RoleType::MainPlayer, roleId);
        role->controlledByPlayer = true;
        role->rWeapon->SetCanAtk(true, true);
        return role;
    }
    static void Give(Role* role, const std::string& weaponId) { role->GetItem(MakeWeapon(weaponId)); }
};

// A gun with its attack point at 0, 3 bullets 0.2 s apart and an attack interval of 1 fires its volley
// as each attack starts, attacks for 0.6 s and starts the next attack 1 s after the last one ended.
TEST_F(RoleWeaponTest, GunAttacksForItsBulletsAndWaitsItsIntervalBetweenVolleys) {
    auto* gun = EditRow<StaticData::SDWeapon>("Saliva");
    auto* level = EditRow<StaticData::SDWeaponUpgrade>("Saliva_1");
    ASSERT_TRUE(gun && level);
    gun->atkPoint = 0;
    gun->bulletIntervalTime = 0.2f;
    level->singleAtkBulletCount = 3;
    level->atkInterval = 1;
    Role* fighter = Fighter({0, 5, 0});
    Give(fighter, "Saliva");
    RoleWeapon* holder = fighter->rWeapon.get();
    Weapon* held = holder->GetCurWeapon();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->canShoot);

    // Each volley replaces the weapon's volley countdown, so a new countdown id is a new volley.
    std::vector<int> volleyFrames;
    std::vector<int> attackStarts;
    std::vector<int> attackEnds;
    int lastVolley = held->generBulletCDIdx;
    bool wasAttacking = false;
    for (int frame = 1; frame <= 180; ++frame) {
        Step();
        if (held->generBulletCDIdx != lastVolley && held->generBulletCDIdx != -1) {
            volleyFrames.push_back(frame);
            lastVolley = held->generBulletCDIdx;
        }
        if (holder->IsInAtk() != wasAttacking) {
            (holder->IsInAtk() ? attackStarts : attackEnds).push_back(frame);
            wasAttacking = holder->IsInAtk();
        }
    }

    // 3.6 s: attacks start at about 0, 1.6 and 3.2 s.
    ASSERT_EQ(attackStarts.size(), 3u);
    ASSERT_GE(attackEnds.size(), 2u);
    EXPECT_EQ(volleyFrames, attackStarts);
    EXPECT_EQ(attackStarts[0], 1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR((attackEnds[i] - attackStarts[i]) * kStep, 0.6f, 1.5f * kStep) << "attack " << i;
        EXPECT_NEAR((attackStarts[i + 1] - attackEnds[i]) * kStep, 1.0f, 1.5f * kStep) << "pause " << i;
    }
}

// A hit stops the attack; its end makes a new request even for a holder whose handler never asks by
// itself (a wolf's), while a fighter's suction hold on the victim lets the attack go on.
TEST_F(RoleWeaponTest, HitQuitsTheAttackAndItsEndForcesANewRequest) {
    Role* fighter = Fighter({0, 5, 0});
    Role* attacker = Fighter({4, 5, 0});
    Give(fighter, "Bat");
    RoleWeapon* holder = fighter->rWeapon.get();
    Step();
    ASSERT_TRUE(holder->IsInAtk());

    Zor::AttackInfo hit;
    hit.attacker = attacker;
    hit.victim = fighter;
    hit.hitTime = 0.3f;
    fighter->OnBeHit(hit, false);
    EXPECT_FALSE(holder->IsInAtk());
    EXPECT_FALSE(holder->needAtk);
    EXPECT_FALSE(holder->CanAtk());
    Step();
    EXPECT_FALSE(holder->IsInAtk()) << "no attack during the hit";
    StepSeconds(0.35f);
    EXPECT_FALSE(fighter->beHit);
    EXPECT_TRUE(holder->IsInAtk()) << "attacking again once the hit ended";

    struct Case {
        const char* what;
        bool absorped;
        bool absorpedAtk;
        bool quits;
    };
    for (const Case& c : {Case{"held by a fighter's suction weapon", true, true, false},
                          Case{"held by an animal's suction weapon", true, false, true},
                          Case{"plain hit", false, false, true}}) {
        Zor::AttackInfo info;
        info.absorped = c.absorped;
        info.absorpedAtk = c.absorpedAtk;
        holder->SetCanAtk(true, true);
        holder->RequireAtk({});
        Step();
        ASSERT_TRUE(holder->IsInAtk()) << c.what;
        holder->OnStartBeHit(info);
        EXPECT_EQ(holder->IsInAtk(), !c.quits) << c.what;
        holder->OnEndBeHit();
    }

    Role* wolf = SpawnHolder({0, 5, 8}, RoleType::WildAnimal, "Wolf");
    Give(wolf, "WolfMouse");
    RoleWeapon* mouth = wolf->rWeapon.get();
    ASSERT_TRUE(mouth->HasWeapon());
    mouth->SetCanAtk(true, true);
    mouth->OnStartBeHit(Zor::AttackInfo{});
    EXPECT_FALSE(mouth->needAtk);
    mouth->OnEndBeHit();
    EXPECT_TRUE(mouth->needAtk) << "the hit's end requests although the wolf's handler never does";
}

// Taking a second weapon drops the first: in an arena battle a ground copy of it lies on the arena and
// is listed; at home it is gone.
TEST_F(RoleWeaponTest, SecondPickUpDropsTheFirst) {
    struct Case {
        GameType game;
        size_t groundCopies;
    };
    for (const Case c : {Case{GameType::NormalFight, 1}, Case{GameType::Home, 0}}) {
        SetGame(c.game);
        Role* fighter = Fighter({0, 5, 0});
        Give(fighter, "Bat");
        RoleWeapon* holder = fighter->rWeapon.get();
        engine::Ref<Weapon> first = holder->GetCurWeapon();
        ASSERT_TRUE(first) << static_cast<int>(c.game);
        const size_t listedBefore = main->weaponMng->dropedWeapons.size();

        Give(fighter, "Spear");
        Step();
        EXPECT_FALSE(first) << "the first weapon's object is gone";
        ASSERT_EQ(holder->rWeaponDatasList.size(), 1u);
        EXPECT_EQ(holder->GetCurWeapon()->itemID, "Spear");
        EXPECT_TRUE(holder->rWeaponRootsDic.at(Zor::Const::RightHandIdx).hasWeapon);
        ASSERT_EQ(main->weaponMng->dropedWeapons.size() - listedBefore, c.groundCopies);
        if (c.groundCopies == 1) {
            Weapon* copy = main->weaponMng->dropedWeapons.back().get();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->itemID, "Bat");
            EXPECT_EQ(copy->pickedRole.get(), nullptr);
            EXPECT_EQ(copy->lastPickedRole.get(), fighter);
        }
    }
}

// The level a weapon fights at, and its upgrade numbers: the row's level for the computer's fighters,
// 13 for the user's weapon that is not owned or on trial, 1 for another kind the user steers; without
// a weapon every number is 0.
TEST_F(RoleWeaponTest, LevelRulesPickTheUpgradeRow) {
    struct Case {
        const char* what;
        RoleType type;
        const char* roleId;
        bool realControll;
        int level;
    };
    const Case cases[] = {
        {"computer fighter", RoleType::MainPlayer, "FighterNormal", false, 5},
        {"user's fighter, weapon not owned", RoleType::MainPlayer, "VuroVir", true, 13},
        {"wolf the user steers", RoleType::WildAnimal, "Wolf", true, 1},
    };
    for (const Case& c : cases) {
        Role* role = SpawnHolder({0, 5, 0}, c.type, c.roleId);
        role->realControll = c.realControll;
        RoleWeapon* holder = role->rWeapon.get();
        for (int p = 0; p <= static_cast<int>(EWeaponProperty::Cnt); ++p) {
            EXPECT_EQ(holder->GetWeaponUpdgradeData(static_cast<EWeaponProperty>(p)), 0.0f) << c.what;
        }
        EXPECT_EQ(holder->GetWeaponLvl(),
                  c.realControll ? (c.type == RoleType::MainPlayer ? 13 : 1) : c.level)
            << c.what << ", no weapon";

        holder->GetWeapon(MakeWeapon("Spear"), true);
        ASSERT_TRUE(holder->HasWeapon()) << c.what;
        EXPECT_EQ(holder->GetWeaponLvl(), c.level) << c.what;
        const auto* row = StaticData::SDWeaponUpgrade::GetData("Spear", c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(holder->GetWeaponUpdgradeData(EWeaponProperty::hitForce), static_cast<float>(row->hitForce))
            << c.what;
        EXPECT_EQ(holder->GetWeaponUpdgradeData(EWeaponProperty::atkInterval), row->atkInterval) << c.what;
    }
}

// A template that lists a bone twice keeps the first attach point, says so, and the set-up goes on.
TEST_F(RoleWeaponTest, DuplicateAttachBoneKeepsTheFirst) {
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error && text.find("listed twice") != std::string_view::npos) {
            errors.emplace_back(text);
        }
    });
    Zor::RoleWeaponRoot first;
    first.partIdx = Zor::Const::RightHandIdx;
    engine::GameObject* holderObject = engine::GameObject::Create("FirstRoot");
    first.root = holderObject->transform();
    Role* fighter = SpawnHolder({0, 5, 0}, RoleType::MainPlayer, "VuroVir", {first});
    engine::Log::RemoveListener(listener);

    ASSERT_TRUE(fighter->isInit);
    EXPECT_TRUE(fighter->rBottom) << "the set-up ran to its end";
    const auto& points = fighter->rWeapon->rWeaponRootsDic;
    EXPECT_EQ(points.size(), std::size(kRootBones));
    EXPECT_EQ(points.at(Zor::Const::RightHandIdx).root.get(), holderObject->transform());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("13"), std::string::npos) << errors[0];
}

// A wolf bites a character close in front of it, the bite ends when its mouth lets go, and the next
// bite waits for the cooldown.
TEST_F(RoleWeaponTest, WolfBiteEndsAndCoolsDown) {
    const StaticData::SDWeapon* mouthRow = StaticData::SDWeapon::GetData("WolfMouse");
    ASSERT_NE(mouthRow, nullptr);
    EXPECT_TRUE(mouthRow->sorption) << "the wolf's mouth holds what it bites";
    EXPECT_EQ(mouthRow->atkType, 1);

    // Characters spawned at one height stand with their roots level.
    const glm::vec3 spawn{0, 5, 0};
    Role* wolf = SpawnHolder(spawn, RoleType::WildAnimal, "Wolf");
    wolf->controlledByPlayer = true;
    Give(wolf, "WolfMouse");
    RoleWeapon* holder = wolf->rWeapon.get();
    ASSERT_TRUE(holder->HasWeapon());
    holder->SetCanAtk(true, true);
    auto* bite = dynamic_cast<Zor::WildAnimalWeaponHandler*>(holder->curHandler());
    ASSERT_NE(bite, nullptr);
    const float cooldown = holder->GetWeaponUpdgradeData(EWeaponProperty::atkInterval);
    ASSERT_GT(cooldown, 0);

    const glm::vec3 ahead = wolf->rCurPosRoot->forward();
    struct Case {
        const char* what;
        glm::vec3 offset;
        bool bites;
    };
    const glm::vec3 side = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)) * ahead;
    for (const Case& c : {Case{"3.2 ahead", ahead * 3.2f, false}, Case{"3 at 60 degrees", side * 3.0f, false},
                          Case{"3 ahead", ahead * 3.0f, true}}) {
        Role* target = Fighter(spawn + c.offset);
        EXPECT_EQ(bite->CanAtk(target), c.bites) << c.what;
        engine::Destroy(target->gameObject());
    }

    Role* target = Fighter(spawn + ahead * 2.0f);
    StepSeconds(cooldown + 0.1f);
    Weapon* mouth = holder->GetCurWeapon();
    ASSERT_FALSE(RelayColliders(*mouth).empty()) << "the mouth bites through its colliders";
    ASSERT_TRUE(bite->TryStartAtkOn(target));
    ExpectLive(*mouth, true, "biting");
    EXPECT_TRUE(bite->inAtk);
    EXPECT_TRUE(holder->IsInAtk());
    StepSeconds(1);
    EXPECT_TRUE(holder->IsInAtk()) << "a bite does not end by time";
    EXPECT_FALSE(bite->TryStartAtkOn(target)) << "one bite at a time";

    int endsHeard = 0;
    Framework::Callback<> onEnd([&endsHeard]() { ++endsHeard; });
    holder->EndAtkAction.Add(onEnd);
    // What the mouth raises when it lets its victim go.
    holder->EndAbsorption.Invoke();
    EXPECT_FALSE(bite->inAtk);
    EXPECT_FALSE(holder->IsInAtk());
    EXPECT_EQ(endsHeard, 1);
    EXPECT_FALSE(holder->needAtk) << "a wolf never asks again by itself";
    ExpectLive(*mouth, false, "after the bite");

    EXPECT_FALSE(bite->TryStartAtkOn(target)) << "cooling down";
    StepSeconds(cooldown * 0.5f);
    EXPECT_FALSE(bite->TryStartAtkOn(target)) << "still cooling down";
    StepSeconds(cooldown * 0.5f + 0.1f);
    EXPECT_TRUE(bite->TryStartAtkOn(target)) << "the cooldown has passed";
}

} // namespace
