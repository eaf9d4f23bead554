#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// The shipped fighter test arena with every character landed.
class ArenaBulletTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        ASSERT_TRUE(LoadLandedArena([] { Run(kFrame); }));
    }
    void TearDown() override {
        PoolMgrCollection::diamondPoolMgr.Clear();
        ShippedRunTest::TearDown();
    }
};

// The user's alpaca takes the spit gun and shoots; the fighter standing in front of it is hit by the
// spit, from the alpaca.
TEST_F(ArenaBulletTest, AFighterWithTheSpitGunHitsTheFighterInFrontOfIt) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    Role* rival = engine::GameObject::Find("FighterNormal")->GetComponent<Role>();
    ASSERT_TRUE(user && rival && user->rWeapon);
    ASSERT_NE(user->GenerWeapon("Saliva"), nullptr);
    Run(kFrame);
    Weapon* gun = user->rWeapon->GetCurWeapon();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->canShoot);
    ASSERT_TRUE(gun->bulletInitPos);

    const glm::vec3 muzzle = gun->bulletInitPos->position();
    const glm::vec3 ahead =
        Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(gun->bulletInitPos->forward()));
    const glm::vec3 spot = rival->rCurPosRoot->position();
    rival->apr->SetPosition({muzzle.x + ahead.x * 2.5f, spot.y, muzzle.z + ahead.z * 2.5f});
    user->rWeapon->SetCanAtk(true, true);

    bool hit = false;
    for (int frame = 0; frame < 180 && !hit; ++frame) {
        Run(kFrame);
        hit = rival->lastBeHitRole.get() == user && rival->apr->hitInfo.bulletId == "Spit";
    }
    EXPECT_TRUE(hit) << "no spit reached the fighter in front";
}

} // namespace
} // namespace Zor
