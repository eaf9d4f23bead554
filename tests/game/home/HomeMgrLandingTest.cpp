/*
 * Covers what the user's arrival at home books and opens: diamonds, cups, the coin-round meter,
 * the difficulty step, the first weapon, the coin round's result and the speed-up offer. Some
 * tests play a fight through to its landing; others call the landing on the home manager directly
 * with a chosen rank, which skips the fight. The win screen splits a fight's landing in two: the
 * diamonds are booked while it is open, and the home screens open once it is confirmed.
 */
#include "HomeMgrFixture.h"

#include "data/archives/WeaponArchives.h"
#include "fighters/input/RoleInput.h"
#include "data/static/SDRank.h"
#include "framework/screens/EUIType.h"
#include "game/GameConfig.h"
#include "game/config/GameConfigDatabase.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/GameRuleMng.h"
#include "screens/settings/UISettingHandler.h"

#include <algorithm>
#include <string>

namespace Zor {
namespace {

// Adds a short way to land again and again without playing fights, for rules that need many
// landings to show.
class HomeMgrLandingTest : public HomeMgrFixture {
protected:
    // Lands the user once more as after a fight of that rank and takes the win screen's diamonds. An
    // offer the last landing opened is closed first, as the player closes it before the next fight.
    static bool LandAgain(int rank) {
        HomeMgr* home = Home();
        if (!home) {
            return false;
        }
        // Its close button waits for the panel's opening to end.
        for (int tries = 0; tries < 20; ++tries) {
            // Taps every ten frames, 20 times at most, and leaves the loop as soon as the panel is
            // gone.
            engine::GameObject* close = Child(Framework::WeaponItemUI, "Bottom/Title/Button");
            if (!close) {
                break;
            }
            Tap(close);
            Frames(10);
        }
        // The first argument is the diamonds brought home and the last the rank. With no diamonds
        // the win screen still has to be confirmed, so TakeWin() carries the landing to its end.
        home->NormalEndLeafing(0, 0, rank);
        return TakeWin();
    }
};

TEST_F(HomeMgrLandingTest, TheRoundTripHomeFightHomeBooksTheWinnersDiamondsAndCups) {
    ASSERT_TRUE(ToNextFight());
    const int diamonds = PlayerArchive::diamond();
    const int cups = PlayerArchive::cups();
    const int meter = PlayerArchive::toBonusCoinCups();
    const std::string weapon = WeaponArchives::curUseWeapon();
    // Taken before the fight, because the win changes the progress. A weapon that has its super
    // skill already gains nothing, and neither does an empty hand.
    const bool growsSkill = !weapon.empty() && !WeaponArchives::CheckWeaponHasSuperSkill(weapon);
    const int progress = WeaponArchives::GetProgress(weapon);

    const int brought = WinFight(37);
    ASSERT_GE(brought, 37) << "the fight's starting diamonds come home with the ones picked up";
    EXPECT_TRUE(log.Contains("Home End Leaf 1"));
    EXPECT_EQ(MainObject()->lastGameConfig->type, GameType::NormalFight);
    ASSERT_NE(View(Framework::UIWin), nullptr) << "a fight's landing shows the win screen";
    EXPECT_EQ(TextOf(Framework::UIWin, "Text"), std::string("x") + std::to_string(brought));
    // Looked at before the button is tapped, so the sum must be booked while the screen still
    // waits.
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + brought);
    EXPECT_EQ(DiamondsOnDisk(), diamonds + brought) << "the win screen saved them as it showed them";
    EXPECT_EQ(WeaponArchives::GetProgress(weapon), progress + (growsSkill ? 1 : 0))
        << "a win grows the equipped weapon's super-skill progress";

    ASSERT_TRUE(ConfirmWin());
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + brought) << "the flight to the top bar credits nothing more";
    const int award = StaticData::SDRank::GetData(1)->cups;
    EXPECT_EQ(PlayerArchive::cups(), cups + award);
    EXPECT_EQ(CupsOnDisk(), cups + award);
    // Only cups flying into the trophy fill the coin-round meter: the winner's row is a sum the podium
    // plays as its five small cups, so every win brings the coin round nearer, on disk as in play.
    ASSERT_EQ(award, 20) << "the shipped winner's row";
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), meter + 5);
    EXPECT_EQ(MeterOnDisk(), meter + 5);
    EXPECT_EQ(DiamondsOnDisk(), diamonds + brought);
    EXPECT_TRUE(Self()->rInput->canInput) << "the cup award gives the input back";
    EXPECT_EQ(MainObject()->lastGradeIndex, UISettingHandler::GetCurGradeIndex());
    EXPECT_TRUE(log.Contains("Get Grade")) << "the cups reached a new grade";
}

TEST_F(HomeMgrLandingTest, ALostFightLandsWithTheWinScreenAndLowersTheDifficulty) {
    Main* main = AtHome();
    ASSERT_NE(main, nullptr);
    // The tutorial's fight was lost with every opponent still standing.
    ASSERT_GE(main->selfLastRank, 3);
    EXPECT_TRUE(log.Contains(std::string("Home End Leaf ") + std::to_string(main->selfLastRank)));
    EXPECT_TRUE(Home()->landingDone);
    EXPECT_EQ(main->winTimes, 0);
    // Both numbers follow from a single loss: the count of wins is back at zero and the difficulty
    // has gone from 0 to -2.
    EXPECT_EQ(main->extraLvl, -2);
    // A rank without a row has earned nothing. This is the player's first award, so the row's
    // number is the whole stored sum.
    const StaticData::SDRank* row = StaticData::SDRank::GetData(main->selfLastRank);
    EXPECT_EQ(CupsOnDisk(), row ? row->cups : 0);
}

TEST_F(HomeMgrLandingTest, ARankWhoseRowAwardsNoCupsStillOpensTheHomeScreens) {
    ASSERT_NE(AtHome(), nullptr);
    // A second place whose row awards nothing.
    auto second = std::find_if(StaticData::SDRank::dataList.begin(), StaticData::SDRank::dataList.end(),
                               [](const StaticData::SDRank& row) { return row.id == "2"; });
    ASSERT_NE(second, StaticData::SDRank::dataList.end());
    // Changes the loaded row in memory, so the landing meets a rank that has a row but no cups,
    // unlike a rank with no row at all.
    second->cups = 0;
    HomeMgr* home = Home();
    const int cups = PlayerArchive::cups();
    const int extraLvl = MainObject()->extraLvl;
    const int diamonds = PlayerArchive::diamond();
    home->NormalEndLeafing(9, 0, 2);
    ASSERT_TRUE(TakeWin()) << "the landing stopped after the diamonds";
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 9);
    EXPECT_EQ(PlayerArchive::cups(), cups);
    EXPECT_EQ(MainObject()->extraLvl, extraLvl) << "a second place changes no difficulty";
}

TEST_F(HomeMgrLandingTest, TheDifficultyStepFollowsWinsWithEnoughCupsAndResetsOnALoss) {
    // The step is called straight on the booted game; neither a home nor a fight is needed for it.
    Main* main = Boot();
    ASSERT_TRUE(main->created());
    struct Case {
        const char* what;
        int rank;
        int cups;
        int winTimesAfter;
        int extraLvlAfter;
    };
    // One run of results in order, each on the state the one before left.
    const Case cases[] = {
        {"a win with few cups counts nothing", 1, Main::kDifficultyCups, 0, 0},
        {"the first win with enough cups counts", 1, Main::kDifficultyCups + 1, 1, 0},
        {"the second raises the difficulty", 1, 40, 2, 1},
        {"a second place changes nothing", 2, 40, 2, 1},
        {"the third raises it again", 1, 40, 3, 2},
        {"a third place resets and lowers by two", 3, 40, 0, 0},
        {"so does a last place, below zero", 6, 40, 0, -2},
        {"a win after it counts again from one", 1, 40, 1, -2},
    };
    // A win must have more than kDifficultyCups to count, and the level rises from the second
    // counted win on: three wins bring it to 2, the third place takes it to 0 and the last place
    // to -2. The state carries over from row to row, so the order of the rows is part of the test.
    for (const Case& c : cases) {
        main->StepDifficulty(c.rank, c.cups);
        EXPECT_EQ(main->winTimes, c.winTimesAfter) << c.what;
        EXPECT_EQ(main->extraLvl, c.extraLvlAfter) << c.what;
    }
}

TEST_F(HomeMgrLandingTest, ANewPlayersHomeHasTheFirstWeaponOnTheMainStage) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_FALSE(WeaponArchives::HasWeapon(HomeMgr::kFirstWeapon));
    // The weapon is not owned and yet stands on the main stage, which holds the one being
    // unlocked.
    EXPECT_EQ(WeaponArchives::curMainStageWeapon(), HomeMgr::kFirstWeapon);
    EXPECT_GT(WeaponArchives::GetWeaponLeftTime(HomeMgr::kFirstWeapon), 0) << "its unlock timer runs";
}

TEST_F(HomeMgrLandingTest, ACoinRoundsLandingShowsItsResultOnlyWhenItEarnedSomething) {
    ASSERT_NE(AtHome(), nullptr);
    struct Case {
        const char* what;
        int coins;
        int diamonds;
        bool result;
    };
    // The empty round comes first, so a panel opened by the earning round cannot be mistaken for
    // its own.
    const Case cases[] = {{"nothing earned", 0, 0, false}, {"coins and diamonds", 30, 2, true}};
    for (const Case& c : cases) {
        Home()->BonusCoinEndLeafing(c.coins, c.diamonds);
        EXPECT_TRUE(Home()->landingDone) << c.what;
        // At 60 frames a second, 20 frames are a third of a second and the 50 reached below are
        // past the half, so the panel is looked for on both sides of its delay.
        Frames(20);
        EXPECT_EQ(View(Framework::BonusCoinOverUI), nullptr) << c.what << ": half a second before the result";
        Frames(30);
        DismissAds();
        ASSERT_EQ(View(Framework::BonusCoinOverUI) != nullptr, c.result) << c.what;
        if (c.result) {
            EXPECT_EQ(TextOf(Framework::BonusCoinOverUI, "BG/Panel/Container/InfoBar/Gold/Text"), "+30");
            EXPECT_EQ(TextOf(Framework::BonusCoinOverUI, "BG/Panel/Container/InfoBar/Diamond/Text"), "+2");
        }
    }
}

TEST_F(HomeMgrLandingTest, TheSpeedUpOfferComesOnlyToARichPlayerAndAtMostOnceInTwoMinutes) {
    Main* main = AtHome();
    ASSERT_NE(main, nullptr);
    // Meets the diamond condition from the start, so that a refusal below comes from the one
    // condition its row lacks.
    PlayerArchive::AddDiamonds(HomeMgr::kSpeedUpDiamonds);
    struct Case {
        const char* what;
        int rank;
        // The cups stored once the landing's award is in.
        int cups;
        bool bonusPending;
    };
    // Each lacks one condition; the chance is given a dozen draws to come.
    const Case refused[] = {
        {"too few cups", 1, HomeMgr::kSpeedUpCups, false},
        {"a third place", 3, 40, false},
        {"a coin round waiting", 1, 40, true},
    };
    for (const Case& c : refused) {
        const int award = StaticData::SDRank::GetData(c.rank)->cups;
        for (int i = 0; i < 12; ++i) {
            // A win puts five cups into the meter, so without the reset repeated landings could
            // fill it and hold the offer back for another reason than the one under test.
            PlayerArchive::ResetBonusCoinCups();
            if (c.bonusPending) {
                PlayerArchive::AddBonusCoinCups(main->gameCfgDB->toBattleCoinCupsInterval);
            }
            // Sets the stored cups so that the award ends exactly on the wanted number: for 40
            // with an award of 20 the player starts at 20. The amount is negative when earlier
            // landings left more.
            PlayerArchive::AddCups(c.cups - award - PlayerArchive::cups());
            ASSERT_TRUE(LandAgain(c.rank)) << c.what;
            ASSERT_EQ(PlayerArchive::cups(), c.cups) << c.what;
        }
        // The field holds -100 as long as no offer has been shown.
        EXPECT_EQ(main->lastDisplaySpeedWeaponTime, -100) << c.what;
    }
    PlayerArchive::ResetBonusCoinCups();
    // From 40 on the awards only add, so the cups condition holds through the landings to come.
    PlayerArchive::AddCups(40 - PlayerArchive::cups());
    int landings = 0;
    // The offer comes by chance, so the landings repeat until the time changes, 12 at most. The
    // rank alternates between 1 and 2, as both places may draw it.
    while (main->lastDisplaySpeedWeaponTime == -100 && landings < 12) {
        PlayerArchive::ResetBonusCoinCups();
        ASSERT_TRUE(LandAgain(1 + landings % 2));
        ++landings;
    }
    const float offered = main->lastDisplaySpeedWeaponTime;
    ASSERT_NE(offered, -100) << "a rich player's first and second places draw the offer by chance";
    // Each of these wins would be fit for the offer but for the time since the last one.
    for (int i = 0; i < 12; ++i) {
        PlayerArchive::ResetBonusCoinCups();
        ASSERT_TRUE(LandAgain(1));
    }
    EXPECT_EQ(main->lastDisplaySpeedWeaponTime, offered) << "not again within two minutes";
    // Runs the game's clock over the whole gap, after which a landing may draw the offer again.
    Frames(static_cast<int>(60 * HomeMgr::kSpeedUpGap));
    landings = 0;
    while (main->lastDisplaySpeedWeaponTime == offered && landings < 12) {
        PlayerArchive::ResetBonusCoinCups();
        ASSERT_TRUE(LandAgain(1));
        ++landings;
    }
    EXPECT_GT(main->lastDisplaySpeedWeaponTime - offered, HomeMgr::kSpeedUpGap) << "it comes again after them";
}

TEST_F(HomeMgrLandingTest, TheFirstHomeSinceLaunchOpensTheHomeScreensWithoutAWinScreen) {
    ASSERT_NE(AtHome(), nullptr);
    const int cups = PlayerArchive::cups();
    Restart();
    Main* main = Boot();
    ASSERT_TRUE(main->created());
    ASSERT_GE(UntilStarted(GameType::Home), 0) << "a returning player's run starts at home";
    // The record of the last fight does not outlive the restart, while the player's saved cups do.
    // With no fight behind it, this landing goes straight to the home screens.
    EXPECT_EQ(main->lastGameConfig, nullptr);
    ASSERT_TRUE(UntilLandedAtHome());
    EXPECT_TRUE(Home()->landingDone);
    EXPECT_EQ(View(Framework::UIWin), nullptr);
    EXPECT_EQ(PlayerArchive::cups(), cups) << "no fight, no cups";
}

// A meter filled on an earlier visit shows its coin-round pad after any landing, also one whose rank
// awards no cups, or the coin round the player earned would stay out of reach for the whole visit.
TEST_F(HomeMgrLandingTest, AFullMeterShowsTheCoinRoundPadAfterALandingThatAwardsNoCups) {
    Main* main = AtHome();
    ASSERT_NE(main, nullptr);
    const GRHomePlus* plus = main->gameRuleMng ? main->gameRuleMng->homePlus.get() : nullptr;
    ASSERT_TRUE(plus && plus->toBattleCoinObj);
    ASSERT_FALSE(plus->toBattleCoinObj->activeSelf()) << "an empty meter has no pad";
    const int rank = 4;
    ASSERT_EQ(StaticData::SDRank::GetData(rank), nullptr)
        << "the shipped table awards a fourth place nothing";
    // Filled to exactly the interval, which is already enough for a coin round. The landing after
    // it has to bring out the pad.
    PlayerArchive::AddBonusCoinCups(main->gameCfgDB->toBattleCoinCupsInterval);
    ASSERT_TRUE(LandAgain(rank));
    EXPECT_TRUE(Home()->landingDone);
    EXPECT_TRUE(plus->toBattleCoinObj->activeSelf()) << "the coin round waits on its pad";
}

} // namespace
} // namespace Zor
