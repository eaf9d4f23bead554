/*
 * Plays the home screen's flashlight offer from the HUD button to the reward. The helper raises
 * the battle count, opens the offer and leaves it on screen; a test then confirms it, answers the
 * rewarded video and checks the weapon archive and the open views. Whether the user already owns
 * the weapon decides between the unlock and upgrade forms, so ownership is settled before the
 * offer opens.
 */
#include "TalentFixture.h"

#include "screens/LanguageHelper.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/superskill/UISuperSkillHandler.h"

#include "game/Const.h"

namespace Zor {
namespace {

class NewWeaponAdsTest : public TalentFixture {
protected:
    static constexpr int kOffer = Framework::UINewWaponAds;
    static constexpr const char* kHudButton = "FlashLight";

    // Home with the battles that bring the HUD's new-weapon button, the offer opened by it.
    static void OpenOffer() {
        // Adds just the battles still missing, so it works from any starting count and adds none
        // when there are enough.
        while (PlayerArchive::battleCnt() < UIHomeItemHandler::kNewWeaponBattles) {
            PlayerArchive::AddBattleCnt();
        }
        // The HUD is closed and opened again so that it decides on the button with the new battle
        // count.
        MainObject()->uiMgr->CloseUI(Framework::HomeItemUI);
        MainObject()->uiMgr->OpenUISync(Framework::HomeItemUI);
        Frames(2);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(HudButtonShown());
        TapIn(Framework::HomeItemUI, kHudButton);
        DismissAds();
        ASSERT_NE(View(kOffer), nullptr);
    }
    static bool HudButtonShown() {
        // A missing button counts as not shown, so callers need no null check of their own.
        const engine::GameObject* button = Child(Framework::HomeItemUI, kHudButton);
        return button && button->activeSelf();
    }
    static bool Shown(const std::string& path) {
        const engine::GameObject* child = Child(kOffer, path);
        return child && child->activeSelf();
    }
};

TEST_F(NewWeaponAdsTest, TheUnlockOfferGivesTheFlashlightAndEquipsIt) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_FALSE(WeaponArchives::HasWeapon(Const::FLASH_LIGHT));
    OpenOffer();
    EXPECT_TRUE(Shown("Confirm/Unlock"));
    EXPECT_FALSE(Shown("Confirm/Upgrade"));
    EXPECT_EQ(TextOf(kOffer, "Confirm/Content/Text_01"), LanguageHelper::GetText("NewWeaponAdsUnlock"));
    TapIn(kOffer, "Confirm/Ok");
    // The reward hangs on this answer and not on the tap: true stands for a video watched to the
    // end.
    AnswerRewardedVideo(true);
    Frames(2);
    EXPECT_EQ(View(kOffer), nullptr);
    EXPECT_TRUE(WeaponArchives::HasWeapon(Const::FLASH_LIGHT));
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent(Const::FLASH_LIGHT), 1);
    EXPECT_EQ(WeaponArchives::curUseWeapon(), Const::FLASH_LIGHT);
    ASSERT_NE(View(Framework::SuperSkill), nullptr) << "equipping it opens the super-skill panel";
    EXPECT_EQ(UISuperSkillHandler::Get()->weaponId(), Const::FLASH_LIGHT);
    EXPECT_FALSE(HudButtonShown());
    // No UI template message may have been logged on the way; on failure the whole log is printed.
    EXPECT_FALSE(log.Contains("UI template")) << testing::PrintToString(log.lines);
}

TEST_F(NewWeaponAdsTest, TheUpgradeOfferRaisesAnOwnedFlashlightToTheTopLevelWithItsSuperSkill) {
    ASSERT_NE(AtHome(), nullptr);
    // Owning the weapon beforehand is what turns the offer into an upgrade.
    WeaponArchives::ConfirmNewWeapon(Const::FLASH_LIGHT);
    // Ruled out at the start, so that finding the super skill at the end shows that the offer
    // granted it.
    ASSERT_FALSE(WeaponArchives::CheckWeaponHasSuperSkill(Const::FLASH_LIGHT));
    OpenOffer();
    EXPECT_FALSE(Shown("Confirm/Unlock"));
    EXPECT_TRUE(Shown("Confirm/Upgrade"));
    EXPECT_EQ(TextOf(kOffer, "Confirm/Content/Text_01"), LanguageHelper::GetText("NewWeaponAdsUpgrade"));
    TapIn(kOffer, "Confirm/Ok");
    AnswerRewardedVideo(true);
    Frames(2);
    EXPECT_EQ(View(kOffer), nullptr);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent(Const::FLASH_LIGHT), UIWeaponDetailHandler::MaxLvl);
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill(Const::FLASH_LIGHT));
    EXPECT_FALSE(HudButtonShown());
}

TEST_F(NewWeaponAdsTest, ASkippedAdvertisementOrTheCloseButtonGrantsNothing) {
    ASSERT_NE(AtHome(), nullptr);
    OpenOffer();
    TapIn(kOffer, "Confirm/Ok");
    AnswerRewardedVideo(false);
    Frames(2);
    // After a skipped video the offer stays open, so the close button can be tested in the same
    // run.
    EXPECT_NE(View(kOffer), nullptr);
    EXPECT_FALSE(WeaponArchives::HasWeapon(Const::FLASH_LIGHT));
    TapIn(kOffer, "Confirm/Close");
    EXPECT_EQ(View(kOffer), nullptr);
    EXPECT_FALSE(WeaponArchives::HasWeapon(Const::FLASH_LIGHT));
    // Nothing was granted, so the HUD keeps its button and the offer can be opened again.
    EXPECT_TRUE(HudButtonShown());
}

} // namespace
} // namespace Zor
