#include "tests/game/results/ResultScreenFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGuide.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "screens/LanguageHelper.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {
namespace {

// Most frames from the win until home has started for a winner who stands still, past the scene's
// win time, when the platform's edges go: the fall below the death height and the load.
constexpr int kFallAndLoadFrames = 60 * 3;

// The end of an arena battle as a player sees it: the win, what follows while the winner stands
// still, the guide step and the gold the battle leaves.
class WonBattleTest : public ResultScreenFixture {
protected:
    // Boots a new player's run until the tutorial's fight has started with everyone landed.
    static bool TutorialLanded() {
        if (!Boot(true) || UntilStarted(GameType::NormalFight) < 0 || !Rules()) {
            ADD_FAILURE() << "the tutorial's fight did not start";
            return false;
        }
        if (FramesUntil(AllLanded, kRoundFrames) < 0) {
            ADD_FAILURE() << "the tutorial's fighters did not land";
            return false;
        }
        return true;
    }
    static bool HomeStarted() { return MainObject()->isStartGame && Main::CurGameType() == GameType::Home; }
    // Frames with the keys left alone until home has started; -1 when it did not within the budget.
    static int IdleUntilHome(int budget) {
        HoldKeys(0, 0);
        return FramesUntil(HomeStarted, budget);
    }
    // Bullets in flight anywhere in the run.
    static int BulletsInFlight() {
        int flying = 0;
        for (const engine::Scene* scene :
             {&engine::Runtime::Get().persistentScene(), &engine::Runtime::Get().activeScene()}) {
            for (const engine::GameObject* root : scene->GetRootGameObjects()) {
                std::vector<Bullet*> bullets;
                root->GetComponentsInChildren(bullets);
                for (const Bullet* bullet : bullets) {
                    flying += bullet->isInit && !bullet->isDestroy ? 1 : 0;
                }
            }
        }
        return flying;
    }
};

// After the last opponent falls the platform holds the winner until its edges go; a winner who
// touches nothing then falls with them and the game goes home.
TEST_F(WonBattleTest, AWinnerWhoStandsStillFallsWhenThePlatformsEdgesGoAndGoesHome) {
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    ASSERT_GE(WinTheFight(), 0) << "the user never won";
    const int edgesFrames = static_cast<int>(Rules()->winTime * 60);
    ASSERT_EQ(IdleUntilHome(edgesFrames - 6), -1) << "the platform holds the winner until its edges go";
    ASSERT_TRUE(Self() && InPlay(*Self()));
    EXPECT_GE(IdleUntilHome(kFallAndLoadFrames + 6), 0)
        << "the winner still stands on the platform " << kFallAndLoadFrames / 60 << " s after its edges went";
    EXPECT_EQ(MainObject()->selfLastRank, 1);
}

// One battle finishes at most one guide step, won or lost: the tutorial's fight pays only its own
// step's gold, and the hint at home names the second battle.
TEST_F(WonBattleTest, TheTutorialsFightWonOrLostFinishesOnlyItsOwnGuideStep) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Reinstall(7);
        ASSERT_TRUE(TutorialLanded());
        ASSERT_EQ(PlayerArchive::guideStep(), "firstBattle");
        const StaticData::SDGuide* first = StaticData::SDGuide::GetData("firstBattle");
        ASSERT_NE(first, nullptr);
        const int gold = PlayerArchive::gold();
        std::string stepAtEnd;
        int goldAtEnd = -1;
        MainObject()->GameEndAction.Add([&](GameType) {
            stepAtEnd = PlayerArchive::guideStep();
            goldAtEnd = PlayerArchive::gold();
        });
        if (win) {
            ASSERT_GE(WinTheFight(), 0) << "the user never won";
            EXPECT_EQ(PlayerArchive::guideStep(), first->nextStep) << "the win finishes the step";
        }
        // The player walks off the arena's edge, or off the win platform.
        HoldKeys(1, 0);
        ASSERT_GE(FramesUntil(HomeStarted, kRoundFrames), 0);
        HoldKeys(0, 0);
        EXPECT_EQ(stepAtEnd, "secondBattle");
        EXPECT_EQ(goldAtEnd, gold + first->award) << "the first step's gold alone";

        ASSERT_GE(FramesUntil([] { return Self() && !Self()->isLeafing; }, kRoundFrames), 0);
        Frames(60 * 2);
        DismissAds();
        TakeLandingResult();
        EXPECT_EQ(PlayerArchive::guideStep(), "secondBattle");
        EXPECT_EQ(TextOf(Framework::TaskUI, "Bg/Text"),
                  LanguageHelper::GetText(StaticData::SDGuide::GetData("secondBattle")->desc));
    }
}

// Energy that arrives after the win (an energy item picked just before it) starts no super skill: the
// winner does not shoot on the platform.
TEST_F(WonBattleTest, EnergyAfterTheWinStartsNoSuperSkillAndNoBulletsFly) {
    ASSERT_TRUE(TutorialLanded());
    Role* self = Self();
    ASSERT_NE(self, nullptr);
    // A gun whose super skill shoots without end.
    self->GenerWeapon("Bazooka");
    ASSERT_NE(self->rWeapon->GetCurWeapon(), nullptr);
    ASSERT_EQ(self->rWeapon->GetCurWeapon()->itemID, "Bazooka");
    ASSERT_GE(WinTheFight(), 0) << "the user never won";
    ASSERT_GE(FramesUntil([] { return BulletsInFlight() == 0; }, 60 * 5), 0)
        << "the shots before the win land";
    self->AddEnergy(self->maxEnergy(), true);
    int attacking = 0;
    int mostBullets = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        attacking += self->rWeapon->isInAtk ? 1 : 0;
        mostBullets = std::max(mostBullets, BulletsInFlight());
    }
    EXPECT_FALSE(self->rWeapon->IsInBigMove);
    EXPECT_EQ(attacking, 0) << "frames the winner attacked";
    EXPECT_EQ(mostBullets, 0) << "bullets in flight at once";
}

} // namespace
} // namespace Zor
