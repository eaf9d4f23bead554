/*
 * Checks how the coin round is offered and entered from the home island. The fixture starts a home
 * visit, puts the user in the middle and fills self and plus, which the tests read, so
 * StartHomeWithEntry comes first. One test feeds cups into the saved meter and looks at whether
 * the entry is shown; the other fills the ring and follows addForce, the push and the load by
 * counting frames at 60 to the second.
 */
#include "RulesFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/weapons/ETriggerType.h"
#include "game/config/GameConfigDatabase.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/ToBonusCoinObj.h"
#include "screens/notices/MainScreens.h"

#include "framework/screens/EUIType.h"

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// The home island with the user landed in the middle and the coin-round entry the home scene carries.
class HomePlusTest : public RulesFixture {
protected:
    void StartHomeWithEntry() {
        StartHome();
        self = MakeSelf({0, 1, 0});
        engine::GameObject* config = Main::Instance->sceneConfig.get();
        ASSERT_NE(config, nullptr);
        plus = config->GetComponent<GRHomePlus>();
        if (!plus) {
            // The home scene's plug-in and entry come with the home island's content.
            plus = config->AddComponent<GRHomePlus>();
            engine::GameObject* entry = engine::GameObject::Create("ToBattleCoin");
            entry->AddComponent<ToBonusCoinObj>();
            entry->SetActive(false);
            plus->toBattleCoinObj = entry;
            // The rules were set up before this plug-in existed, so Init runs again with the same
            // rule id; homePlus is expected to name it afterwards.
            Rules()->Init(Main::Instance->curGameConfig->ruleID);
        }
        ASSERT_EQ(Rules()->homePlus.get(), plus);
        ASSERT_NE(plus->toBattleCoinObj.get(), nullptr);
    }
    bool EntryShown() const { return plus->toBattleCoinObj->activeSelf(); }

    Role* self = nullptr;
    GRHomePlus* plus = nullptr;
};

TEST_F(HomePlusTest, TheCoinRoundEntryShowsOnceTheMeterReachesTheInterval) {
    StartHomeWithEntry();
    ASSERT_EQ(Main::Instance->gameCfgDB->toBattleCoinCupsInterval, 20);
    PlayerArchive::AddBonusCoinCups(19);
    plus->ShowBounsCoin();
    EXPECT_FALSE(EntryShown()) << "19 cups in the meter";
    PlayerArchive::AddBonusCoinCups(1);
    plus->ShowBounsCoin();
    EXPECT_TRUE(EntryShown()) << "20 cups in the meter";
    // Switched on after the entry was seen shown, so the false below means that it was taken away
    // again.
    Main::Instance->gm->closeBonusCoin = true;
    Rules()->AfterCalReward();
    EXPECT_FALSE(EntryShown()) << "the debug switch closes the coin round";
}

TEST_F(HomePlusTest, TheLaunchPushesTheUserUpForThreeSecondsAndLoadsTheCoinRoundAfterFourAndAHalf) {
    StartHomeWithEntry();
    PlayerArchive::AddBonusCoinCups(20);
    plus->ShowBounsCoin();
    ASSERT_TRUE(EntryShown());
    // The ring the coin-round pad opens under the user, left to fill.
    MainScreens::Open(Framework::CircleTipsUI, {ETriggerType::ToBonusCoin, 0.25f});
    // Stops at the first frame with addForce set, so the frame counts below start from the launch.
    for (int frame = 0; frame < 60 && !plus->addForce; ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(plus->addForce) << "the full ring launches the user";
    engine::Rigidbody* root = self->apr->Root->GetComponent<engine::Rigidbody>();
    const float startY = self->rCurPosRoot->position().y;
    Frames(30);
    EXPECT_GT(root->velocity().y, 1) << "pushed upward";
    EXPECT_GT(self->rCurPosRoot->position().y, startY + 1);
    // 30 + 140 = 170 frames since the launch, 10 short of the 180 of a 3 s push; the next 20 make
    // it 190.
    Frames(3 * 60 - 40);
    EXPECT_TRUE(plus->addForce);
    Frames(20);
    EXPECT_FALSE(plus->addForce) << "the push lasts 3 s";
    // 90 - 20 = 70 more frames make 260, 10 before the 270 of 4.5 s; the 20 after the checks reach
    // 280.
    Frames(static_cast<int>(1.5f * 60) - 20);
    EXPECT_FALSE(Main::Instance->loadingScene);
    EXPECT_EQ(Main::CurGameType(), GameType::Home);
    Frames(20);
    EXPECT_TRUE(self->IsDead) << "the user has left home";
    EXPECT_EQ(Main::CurGameType(), GameType::BonusCoin) << "the coin round loads 4.5 s after the launch";
    EXPECT_EQ(Main::Instance->lastGameConfig->nextType, GameType::BonusCoin);
}

} // namespace
} // namespace Zor
