#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

namespace Zor {
namespace {

class ArenaSuctionTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        ASSERT_TRUE(LoadLandedArena([] { Run(kFrame); }));
    }
    static engine::FixedJoint* Pin(Role* role) {
        return role->rCurPosRoot->gameObject()->GetComponent<engine::FixedJoint>();
    }
};

// The user's fighter takes the arena's vacuum by standing on it, sucks in the fighter its nozzle
// touches, holds it pinned at the muzzle and throws it when the finger lifts.
TEST_F(ArenaSuctionTest, TheUsersFighterTakesTheVacuumAndSucksInAFighterItTouches) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    Role* rival = engine::GameObject::Find("FighterEasy")->GetComponent<Role>();
    engine::GameObject* ground = engine::GameObject::Find("Vacuum_Ground");
    ASSERT_TRUE(user && rival && ground);
    const glm::vec3 spot = ground->transform()->position();
    user->apr->SetPosition({spot.x, user->rCurPosRoot->position().y, spot.z});
    Run(2);
    Weapon* vacuum = user->rWeapon->GetCurWeapon();
    ASSERT_NE(vacuum, nullptr);
    ASSERT_EQ(vacuum->itemID, "Vacuum");

    // The rival steps into the nozzle.
    const glm::vec3 nozzle = vacuum->transform()->TransformPoint({0, 0, 2.2f});
    rival->apr->SetPosition({nozzle.x, rival->rCurPosRoot->position().y, nozzle.z});
    for (int frame = 0; frame < 30 && !rival->absorped; ++frame) {
        Run(kFrame);
    }
    ASSERT_TRUE(rival->absorped) << "sucked in on touching the nozzle";
    EXPECT_TRUE(vacuum->FullAbsorping());
    ASSERT_NE(Pin(rival), nullptr);
    Run(0.3f);
    EXPECT_LT(glm::distance(rival->rCurPosRoot->position(), vacuum->bulletInitPos->position()), 1.0f)
        << "it hangs at the muzzle";

    user->rInput->UpHandAction.Invoke();
    EXPECT_FALSE(rival->absorped);
    EXPECT_TRUE(rival->beHit) << "thrown";
    Run(kFrame);
    EXPECT_EQ(Pin(rival), nullptr);
    EXPECT_TRUE(rival->rCurPosRoot->gameObject()->GetComponent<engine::Rigidbody>()->useGravity());
}

} // namespace
} // namespace Zor
