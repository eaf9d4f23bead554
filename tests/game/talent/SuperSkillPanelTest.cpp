/*
 * Opens the super-skill panel on the running home screen and checks what it draws, what closes or
 * hides it and what its two buttons do. Most tests go through ShowFor, which stores the weapon,
 * equips it and reopens the panel, so the archives hold the state before the view is read. Taps,
 * spins and direct handler calls then change that state, and the result is read back from the view
 * tree and WeaponArchives. A closed panel has no view at all, while a hidden one keeps its view
 * switched off, and the tests tell the two apart.
 */
#include "TalentFixture.h"

#include "screens/LanguageHelper.h"
#include "screens/superskill/UISuperSkillHandler.h"
#include "screens/weapon/UIWeaponHandler.h"

#include "data/static/SDWeapon.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/util/StringHelper.h"

#include "engine/render/components/Camera.h"
#include "engine/ui/core/Canvas.h"

#include <utility>

namespace Zor {
namespace {

class SuperSkillPanelTest : public TalentFixture {
protected:
    static constexpr int kPanel = Framework::SuperSkill;

    static int FilledUnits() {
        int filled = 0;
        for (int i = 1; i <= UISuperSkillHandler::kUnits; ++i) {
            // Units are numbered from 1 in the template. A missing fill counts as unlit, so a
            // broken template gives too low a number instead of a crash.
            const engine::GameObject* fill = Child(kPanel, "Bottom/Progress/Unit_" + std::to_string(i) + "/Fill");
            filled += fill && fill->activeSelf() ? 1 : 0;
        }
        return filled;
    }
    // The widget's rectangle on the screen, its lower-left and upper-right corners.
    static std::pair<glm::vec2, glm::vec2> OnScreen(engine::GameObject* widget) {
        // Corners 0 and 2 lie opposite each other, which is enough for an upright rectangle.
        // Without a canvas camera the world corners already serve as screen positions; with one
        // they must be projected first, or two canvases could not be compared.
        const auto corners = widget->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Canvas* canvas = widget->GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr;
        glm::vec2 a(corners[0]), b(corners[2]);
        if (camera) {
            a = glm::vec2(camera->WorldToScreenPoint(corners[0]));
            b = glm::vec2(camera->WorldToScreenPoint(corners[2]));
        }
        return {glm::min(a, b), glm::max(a, b)};
    }
    // The weapon's name in the static data is itself a language key, so it is looked up before it
    // goes into the sentence with the level.
    static std::string Described(const char* key, const std::string& weapon, int lvl) {
        return Framework::StringHelper::Format(LanguageHelper::GetText(key),
                                               LanguageHelper::GetText(StaticData::SDWeapon::GetData(weapon)->name), lvl);
    }
};

TEST_F(SuperSkillPanelTest, ThePanelShowsTheLevelAsUnitsAndHowFarTheSuperSkillIs) {
    struct LevelCase {
        int lvl;
        const char* desc;
        const char* unlock;
    };
    // The levels fall on both sides of two changes: the bottom sentence differs between 3 and 6,
    // the unlock label between 6 and 13. The level is also the expected number of filled units.
    const LevelCase cases[] = {
        {3, "UISuperSkill_Bottom_Text", "UISuperSkill_Unlock_Text"},
        {6, "UISuperSkill_Finished_Text", "UISuperSkill_Unlock_Text"},
        {13, "UISuperSkill_Finished_Text", "UISuperSkill_Talent_Text"},
    };
    ASSERT_NE(AtHome(), nullptr);
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.lvl);
        ShowFor("Hammer", c.lvl);
        ASSERT_NE(View(kPanel), nullptr);
        EXPECT_EQ(FilledUnits(), c.lvl);
        EXPECT_EQ(TextOf(kPanel, "Bottom/Text"), Described(c.desc, "Hammer", c.lvl));
        EXPECT_EQ(TextOf(kPanel, "Bottom/Unlock/Text"), LanguageHelper::GetText(c.unlock));
    }
    EXPECT_FALSE(log.Contains("UI template")) << testing::PrintToString(log.lines);
}

TEST_F(SuperSkillPanelTest, TheFightersOwnWeaponOrNoneClosesThePanelWhateverItWasOpenedFor) {
    ASSERT_NE(AtHome(), nullptr);
    // The Spear is owned but not equipped, so the panel has to go by the equipped weapon and not
    // by the argument it is opened with.
    Own("Spear", 3, 0);
    for (const char* equipped : {"Saliva", ""}) {
        SCOPED_TRACE(equipped);
        WeaponArchives::SetWeaponUsed(equipped);
        MainObject()->uiMgr->OpenUISync(kPanel, {std::string("Spear")});
        Frames(2);
        EXPECT_EQ(View(kPanel), nullptr);
    }
}

TEST_F(SuperSkillPanelTest, RefreshesFollowTheWeaponShownAndATalentClosesThePanel) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Spear", 4);
    Own("Hammer", 2, 0);
    UISuperSkillHandler* panel = UISuperSkillHandler::Get();
    ASSERT_NE(panel, nullptr);
    // The archive goes from 4 to 5 here, but the panel still shows 4 until it is refreshed for the
    // Spear itself.
    WeaponArchives::UpgradeWeaponLvl("Spear", 1);
    panel->OnRefresh("Hammer");
    EXPECT_EQ(FilledUnits(), 4) << "a refresh for another weapon is ignored";
    panel->OnRefresh("Spear");
    EXPECT_EQ(FilledUnits(), 5);
    // Close takes a weapon too, and a name other than the shown weapon's leaves the panel open.
    panel->Close("Hammer");
    EXPECT_NE(View(kPanel), nullptr);
    WeaponArchives::UpgradeWeaponLvl("Spear", UIWeaponDetailHandler::MaxLvl);
    WeaponArchives::SetWeaponTanlentId("Spear", 17);
    panel->OnRefresh("Spear");
    Frames(1);
    EXPECT_EQ(View(kPanel), nullptr);
    panel->OnRefresh("Spear");
    EXPECT_EQ(View(kPanel), nullptr) << "a refresh of the closed panel does nothing";
}

TEST_F(SuperSkillPanelTest, APaidSpinOfTheMachineRedrawsThePanelAndThePickClosesIt) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Spear", UIWeaponDetailHandler::MaxLvl);
    // This stores the Spear again, now with the 30 diamonds that one spin costs. The panel has to
    // stay open under the machine until a talent is picked.
    OpenMachine("Spear", 30);
    ASSERT_NE(View(kPanel), nullptr);
    TapIn(kMachine, kTry);
    EXPECT_NE(View(kPanel), nullptr);
    ASSERT_GE(SpinToPick(), 0);
    Frames(2);
    EXPECT_EQ(View(kPanel), nullptr);
}

TEST_F(SuperSkillPanelTest, ThePanelHidesWhileTheWeaponPanelIsOpen) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Spear", 3);
    MainObject()->uiMgr->OpenUISync(Framework::WeaponItemUI, {StaticData::SDWeapon::GetData("Bat")});
    Frames(2);
    ASSERT_TRUE(UIWeaponHandler::Get()->isShow());
    // The view must still exist while the weapon panel is open: hiding switches it off, and
    // closing the weapon panel switches the same screen on again without a new OpenUISync for it.
    ASSERT_NE(View(kPanel), nullptr);
    EXPECT_FALSE(View(kPanel)->activeSelf());
    MainObject()->uiMgr->CloseUI(Framework::WeaponItemUI);
    Frames(2);
    ASSERT_NE(View(kPanel), nullptr);
    EXPECT_TRUE(View(kPanel)->activeSelf());
}

TEST_F(SuperSkillPanelTest, TheUnlockButtonOpensTheWeaponsDetail) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Bat", 2);
    TapIn(kPanel, "Bottom/Unlock");
    DismissAds();
    ASSERT_NE(View(kId), nullptr);
    EXPECT_EQ(UIWeaponDetailHandler::Get()->weaponId(), "Bat");
}

TEST_F(SuperSkillPanelTest, TheAdvertisementUnlocksTheSkillOnlyWhenWatchedAndPlaysItsEffectEvenWhenItWasThere) {
    struct AdCase {
        const char* name;
        int lvl;
        bool watch;
    };
    const AdCase cases[] = {{"skipped", 2, false}, {"watched", 2, true}, {"watched, skill already there", 8, true}};
    ASSERT_NE(AtHome(), nullptr);
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFor("Spear", c.lvl);
        // Read anew in each round, because the expected result is the earlier state or a watched
        // video. At level 8 the skill is there before the tap, so just the closing, the effect and
        // the toast show that the video counted.
        const bool hadSkill = WeaponArchives::CheckWeaponHasSuperSkill("Spear");
        const int effects = EffectsNamed("DZ_jiesuo");
        TapIn(kPanel, "Bottom/AdsBtn");
        AnswerRewardedVideo(c.watch);
        Frames(2);
        EXPECT_EQ(WeaponArchives::CheckWeaponHasSuperSkill("Spear"), hadSkill || c.watch);
        EXPECT_EQ(View(kPanel) == nullptr, c.watch);
        EXPECT_EQ(EffectsNamed("DZ_jiesuo") > effects, c.watch);
        if (c.watch) {
            EXPECT_TRUE(ToastComes(LanguageHelper::GetText("UINotice_dazhaojiesuo")));
        }
        // Three seconds let this round's toast and effect run out. An old effect ending during the
        // next round's check would lower the count and could hide a new one.
        Frames(60 * 3);
    }
}

TEST_F(SuperSkillPanelTest, WithoutTheUsersCharacterTheUnlockSkipsTheGlowAndTheBurst) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Spear", 2);
    Player* player = MainObject()->selfBattlePlayer.get();
    ASSERT_NE(player, nullptr);
    // The character is set aside and put back at the end, so the player lacks it just for the
    // unlock. The effects are counted after it is gone, and the number must not change.
    const engine::Ref<Role> self = player->curRole;
    player->curRole = nullptr;
    const int effects = EffectsNamed("DZ_jiesuo");
    TapIn(kPanel, "Bottom/AdsBtn");
    AnswerRewardedVideo(true);
    Frames(2);
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Spear")) << "the skill is granted all the same";
    EXPECT_EQ(View(kPanel), nullptr);
    EXPECT_EQ(EffectsNamed("DZ_jiesuo"), effects);
    player->curRole = self;
}

// The panel lies over the bottom of the home screen, between the labels of the right edge's buttons:
// it cuts neither the new-weapon label above it nor the match label below it.
TEST_F(SuperSkillPanelTest, ThePanelLeavesTheHomeButtonsLabelsWhole) {
    ASSERT_NE(AtHome(), nullptr);
    ShowFor("Spear", 4);
    if (!View(Framework::HomeItemUI)) {
        MainObject()->uiMgr->OpenUISync(Framework::HomeItemUI);
    }
    Frames(2);
    ASSERT_NE(Child(kPanel, "Bottom"), nullptr);
    const auto [low, high] = OnScreen(Child(kPanel, "Bottom"));
    for (const char* label : {"FlashLight/Text", "Match/Text"}) {
        ASSERT_NE(Child(Framework::HomeItemUI, label), nullptr) << label;
        const auto [from, to] = OnScreen(Child(Framework::HomeItemUI, label));
        // On the portrait phone the panel spans the width under the buttons: the heights must part.
        const bool apart = to.y <= low.y || from.y >= high.y;
        // Touching edges count as apart. With a panel from 100 to 290, a label from 290 to 320
        // passes and one from 280 to 320 fails.
        EXPECT_TRUE(apart) << label << " spans " << from.y << " to " << to.y << ", the panel " << low.y << " to "
                           << high.y;
    }
}

} // namespace
} // namespace Zor
