#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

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
    static Role* Fighter(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Role>() : nullptr;
    }
    // The user's fighter stands on the arena's vacuum until it takes it; the vacuum, or null.
    static Weapon* TakeVacuum(Role* user) {
        engine::GameObject* ground = engine::GameObject::Find("Vacuum_Ground");
        if (!ground) {
            return nullptr;
        }
        const glm::vec3 spot = ground->transform()->position();
        user->apr->SetPosition({spot.x, user->rCurPosRoot->position().y, spot.z});
        Run(2);
        Weapon* vacuum = user->rWeapon->GetCurWeapon();
        return vacuum && vacuum->itemID == "Vacuum" ? vacuum : nullptr;
    }
    // The rival steps into the nozzle; true once it is sucked in.
    static bool StepIntoNozzle(Weapon* vacuum, Role* rival) {
        const glm::vec3 nozzle = vacuum->transform()->TransformPoint({0, 0, 2.2f});
        rival->apr->SetPosition({nozzle.x, rival->rCurPosRoot->position().y, nozzle.z});
        for (int frame = 0; frame < 30 && !rival->absorped; ++frame) {
            Run(kFrame);
        }
        return rival->absorped;
    }
};

// The user's fighter takes the arena's vacuum by standing on it, sucks in the fighter its nozzle
// touches, holds it pinned at the muzzle and throws it when the finger lifts.
TEST_F(ArenaSuctionTest, TheUsersFighterTakesTheVacuumAndSucksInAFighterItTouches) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    Role* rival = Fighter("FighterEasy");
    ASSERT_TRUE(user && rival);
    Weapon* vacuum = TakeVacuum(user);
    ASSERT_NE(vacuum, nullptr);

    ASSERT_TRUE(StepIntoNozzle(vacuum, rival)) << "sucked in on touching the nozzle";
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

// Held at the muzzle, the rival hangs there: neither it nor the user's fighter, who takes no input,
// is pushed about by a hold, however often the vacuum catches it again.
TEST_F(ArenaSuctionTest, AHoldMovesNeitherTheHolderNorTheMuzzle) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    Role* rival = Fighter("FighterEasy");
    ASSERT_TRUE(user && rival);
    engine::Ref<Weapon> vacuum = TakeVacuum(user);
    ASSERT_TRUE(vacuum);
    engine::Transform* rivalBody = rival->transform()->Find("Root/Body");
    ASSERT_TRUE(rivalBody && StepIntoNozzle(vacuum.get(), rival));

    // Where the holder stood and how high the muzzle was when the current hold began.
    glm::vec3 userAtCatch = user->rCurPosRoot->position();
    float muzzleAtCatch = vacuum->bulletInitPos->position().y;
    float userDrift = 0;
    float muzzleRise = 0;
    float hang = 0;
    int heldFrames = 0;
    for (int frame = 0; frame < static_cast<int>(3 / kFrame); ++frame) {
        Run(kFrame);
        if (!vacuum) {
            ADD_FAILURE() << "the vacuum left the user's hand at frame " << frame;
            break;
        }
        const glm::vec3 muzzle = vacuum->bulletInitPos->position();
        if (!rival->absorped) {
            vacuum->TriggerEnterAction(rivalBody->gameObject()->GetComponent<engine::Collider>());
            userAtCatch = user->rCurPosRoot->position();
            muzzleAtCatch = muzzle.y;
            continue;
        }
        ++heldFrames;
        userDrift = std::max(userDrift, glm::distance(user->rCurPosRoot->position(), userAtCatch));
        muzzleRise = std::max(muzzleRise, std::abs(muzzle.y - muzzleAtCatch));
        hang = std::max(hang, glm::distance(rival->rCurPosRoot->position(), muzzle));
    }
    EXPECT_GT(heldFrames, static_cast<int>(1.5f / kFrame)) << "held for most of the time";
    EXPECT_LT(userDrift, 0.3f) << "the holder stays where it stood";
    EXPECT_LT(muzzleRise, 0.3f) << "the muzzle stays at the holder's hand height";
    EXPECT_LT(hang, 0.5f) << "the rival hangs at the muzzle";
}

} // namespace
} // namespace Zor
