#include "tests/fighters/templates/TemplateFixture.h"

#include "data/static/StaticDataLoader.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Zor;

namespace {

class ArenaBulletTest : public TemplateFixture {};

// The user's alpaca stands on the spit gun until it takes it and shoots; the fighter standing in
// front of the muzzle is hit by the spit, from the alpaca.
TEST_F(ArenaBulletTest, AFighterWithTheSpitGunHitsTheFighterInFrontOfIt) {
    // The run's tables as start-up reads them, whatever an earlier test of the program left loaded.
    LoadTables(Framework::StaticDataLoader::StartupTableNames());
    Role* user = StartArena();
    ASSERT_NE(user, nullptr);
    engine::GameObject* ground = engine::GameObject::Find("Saliva_Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec3 spot = ground->transform()->position();
    user->apr->SetPosition(glm::vec3(spot.x, RootPosition(*user).y, spot.z));
    bool taken = false;
    for (int step = 0; step < 150 && !taken; ++step) {
        Step();
        taken = user->rWeapon->HasWeapon();
    }
    ASSERT_TRUE(taken) << "standing on the spit gun takes it";
    Weapon* gun = user->rWeapon->GetCurWeapon();
    ASSERT_EQ(gun->itemID, "Saliva");
    ASSERT_TRUE(gun->bulletInitPos);

    Role* victim = Character("FighterNormal");
    ASSERT_NE(victim, nullptr);
    const glm::vec3 muzzle = gun->bulletInitPos->position();
    const glm::vec3 ahead =
        Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(gun->bulletInitPos->forward()));
    victim->apr->SetPosition(
        glm::vec3(muzzle.x + ahead.x * 2.5f, RootPosition(*victim).y, muzzle.z + ahead.z * 2.5f));
    user->rWeapon->SetCanAtk(true, true);
    bool hit = false;
    for (int step = 0; step < 180 && !hit; ++step) {
        Step();
        hit = victim->lastBeHitRole.get() == user && victim->apr->hitInfo.bulletId == "Spit";
    }
    EXPECT_TRUE(hit) << "no spit reached the fighter in front";
}

} // namespace
