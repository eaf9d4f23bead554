#include "RidingFixture.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "game/rules/GameRuleMng.h"

#include <memory>

namespace Zor {
namespace {

// A request to move does not take a rider off its mount's steering; getting off lets it walk again.
TEST_F(RidingTest, ARiderRefusesARequestToMoveUntilItGetsOff) {
    ASSERT_TRUE(Seat());
    ASSERT_FALSE(fighter->apr->canMove);
    fighter->apr->SetCanMove(true, false);
    EXPECT_FALSE(fighter->apr->canMove) << "refused while riding";
    EXPECT_TRUE(fighter->rRider->IsRiding());
    fighter->apr->SetCanMove(true, true);
    EXPECT_TRUE(fighter->apr->canMove) << "a forced request always applies";
    fighter->apr->SetCanMove(false, false);
    fighter->rRider->EndRide();
    ExpectFree(*fighter);
    EXPECT_TRUE(fighter->apr->canMove) << "getting off asks to move, and nothing refuses it";
}

// The user's fighter has won the arena battle: its attacking stays off on the gold platform, whatever
// would switch it back on by itself.
class WinnerGateTest : public RidingTest {
protected:
    void SetUp() override {
        RidingTest::SetUp();
        Main* main = Main::Instance.get();
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        rules = engine::GameObject::Create("Rules")->AddComponent<GameRuleMng>();
        main->gameRuleMng = rules;
        other = MakeFighter("Other", {6, 0.02f, -5});
        Run(1);
    }
    // The fighter becomes the user's, landed: taking control switches attacking on.
    void BeUser() {
        Main::Instance->selfBattlePlayer->SetRole(fighter);
        ASSERT_TRUE(fighter->realControll);
    }
    void Win() {
        rules->OnSelfWinGame();
        ASSERT_TRUE(rules->isSelfWin);
        ASSERT_FALSE(fighter->rWeapon->CanAtk()) << "winning switches attacking off";
    }

    GameRuleMng* rules = nullptr;
    Role* other = nullptr;
};

TEST_F(WinnerGateTest, AHitThatEndsAfterTheWinLeavesAttackingOff) {
    BeUser();
    ASSERT_TRUE(Strike(other, fighter, 50));
    Win();
    Run(1.5f);
    ASSERT_FALSE(fighter->beHit) << "the hit is over";
    EXPECT_FALSE(fighter->rWeapon->CanAtk());
    fighter->rWeapon->SetCanAtk(true, true);
    EXPECT_TRUE(fighter->rWeapon->CanAtk()) << "a forced switch-on still applies";
}

TEST_F(WinnerGateTest, GettingOffTheMountAfterTheWinLeavesAttackingOff) {
    ASSERT_TRUE(Seat());
    BeUser();
    ASSERT_TRUE(fighter->rWeapon->CanAtk());
    Win();
    fighter->rRider->EndRide();
    ExpectFree(*fighter);
    EXPECT_FALSE(fighter->rWeapon->CanAtk());
}

TEST_F(WinnerGateTest, BeforeTheWinAHitThatEndsSwitchesAttackingBackOn) {
    BeUser();
    ASSERT_TRUE(Strike(other, fighter, 50));
    EXPECT_FALSE(fighter->rWeapon->CanAtk()) << "off while hit";
    Run(1.5f);
    ASSERT_FALSE(fighter->beHit);
    EXPECT_TRUE(fighter->rWeapon->CanAtk());
}

} // namespace
} // namespace Zor
