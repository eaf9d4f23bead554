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

} // namespace
} // namespace Zor
