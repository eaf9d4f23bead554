/*
 * Drives the weapon detail screen inside the running game and compares its texts, bar fills,
 * sprites and visibility with literal numbers or with texts from the language table. The tests go
 * home first, store the weapon's level, skin, talent or use in the archives, and then open the
 * screen, because the checks are on what it shows for the state stored before opening. Loops close
 * the screen between cases so that the next opening starts afresh.
 */
#include "WeaponDetailFixture.h"

#include "data/static/SDWeapon.h"
#include "framework/util/StringHelper.h"
#include "screens/LanguageHelper.h"
#include "screens/weapon/WeaponPropertyItem.h"

namespace Zor {
namespace {

class WeaponDetailScreenTest : public WeaponDetailFixture {};

TEST_F(WeaponDetailScreenTest, TheBarsShowTheWeaponsNumbersAndTheNextLevelsGain) {
    // Spear's bars are, in order, its knock-back, attack interval, move speed and energy gain; the
    // numbers are its rows "Spear_1" and "Spear_2". A bar starts filled by its weapon and property.
    struct BarCase {
        const char* title;
        const char* value;
        float fill;
    };
    const BarCase bars[] = {
        {"hitForce", "1800", 0.2f},
        {"atkInterval", "0.80", 1.0f},
        {"addSpeed", "0%", 0.8f},
        {"energyPlus", "10", 0.3f},
    };
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 1, 0);
    Open("Spear");
    ASSERT_NE(View(kId), nullptr);
    EXPECT_EQ(TextOf(kId, "Bottom/Title/Text"), LanguageHelper::GetText(StaticData::SDWeapon::GetData("Spear")->name));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(kId, Bar(i, "Title")), LanguageHelper::GetText(bars[i].title));
        EXPECT_EQ(TextOf(kId, Bar(i, "Front/Text")), bars[i].value);
        EXPECT_NEAR(Fill(Bar(i, "Front")), bars[i].fill, 1e-5);
    }
    EXPECT_TRUE(Shown(Bar(0, "Next")));
    // Level 1 has 1800, so the gain is 2088 - 1800 = 288, shown with a plus sign.
    EXPECT_EQ(TextOf(kId, Bar(0, "Next/Text")), "+288") << "Spear_2 knocks back 2088";
    EXPECT_NEAR(Fill(Bar(0, "Next")), 0.45f, 1e-5);
    EXPECT_EQ(TextOf(kId, "Bottom/LevelTo6Tips"),
              Framework::StringHelper::Format(LanguageHelper::GetText("LevelTo6Tips"), 5));
    EXPECT_FALSE(Shown("Bottom/Upgrade/Talent"));
    EXPECT_FALSE(log.Contains("UI template") || log.Contains("UIWeaponDetail"))
        << "every child and effect the screen asks for is there:\n"
                                                 << testing::PrintToString(log.lines);
}

TEST_F(WeaponDetailScreenTest, TheSecondSkinIsPreviewedBelowThirteenAndWornAtIt) {
    ASSERT_NE(AtHome(), nullptr);
    for (int lvl : {12, 13}) {
        SCOPED_TRACE(lvl);
        // On the second pass the hammer already stands at 12, so the helper adds 13 - 12 = 1
        // level. Storing skin 0 next gives both passes the same start.
        Own("Hammer", lvl, 0);
        WeaponArchives::SetWeaponSkin("Hammer", 0);
        Open("Hammer");
        EXPECT_EQ(SpriteOf("Bottom/Skin/Icon"), "Hammer-1");
        EXPECT_FALSE(Shown("Bottom/Skin/Lock"));
        TapAt("Bottom/Skin/Button");
        EXPECT_EQ(SpriteOf("Bottom/Skin/Icon"), "Hammer-2");
        EXPECT_EQ(Shown("Bottom/Skin/Lock"), lvl < UIWeaponDetailHandler::MaxLvl);
        EXPECT_EQ(WeaponArchives::GetWeaponSkin("Hammer"), lvl < UIWeaponDetailHandler::MaxLvl ? 0 : 1);
        Close();
        Open("Hammer");
        EXPECT_EQ(SpriteOf("Bottom/Skin/Icon"), lvl < UIWeaponDetailHandler::MaxLvl ? "Hammer-1" : "Hammer-2")
            << "the screen opens on the stored skin";
        // Both passes end on stored skin 0, but for different reasons. At 12 the reopened screen
        // shows the first skin, and this tap previews the second again without storing it. At 13
        // the screen opened on stored skin 1, and the tap switches back to 0 and stores that.
        TapAt("Bottom/Skin/Button");
        EXPECT_EQ(WeaponArchives::GetWeaponSkin("Hammer"), 0);
        Close();
    }
}

TEST_F(WeaponDetailScreenTest, TheEquipButtonsFollowTheWeaponInUse) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 3, 0);
    for (bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        WeaponArchives::SetWeaponUsed(inUse ? "Spear" : "");
        Open("Spear");
        const std::string expected = LanguageHelper::GetText(inUse ? "TakeOff" : "Equip");
        // The label is read in each of the three button groups without asking whether the group is
        // shown, so a hidden group must carry the right text as well.
        for (const char* group : {kTwo, kThree, kTalentBtns}) {
            EXPECT_EQ(TextOf(kId, std::string(group) + "/Equip/Text"), expected) << group;
        }
        Close();
    }
}

TEST_F(WeaponDetailScreenTest, EquippingWhileAnotherWeaponIsOnTrialAsksFirstAndEndsTheTrial) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 3, 0);
    WeaponArchives::SetWeaponUsed("");
    MainObject()->SetLastTryWeapon("Bazooka");
    Open("Spear");
    // A failed assertion inside this helper ends the helper alone; the test itself goes on to the
    // checks below.
    TapAt(std::string(kThree) + "/Equip");
    const std::string tried = LanguageHelper::GetText(StaticData::SDWeapon::GetData("Bazooka")->name);
    EXPECT_EQ(TextOf(Framework::UICommonAlert, "Desc"),
              Framework::StringHelper::Format(LanguageHelper::GetText("WeaponTryReplaceTip"), tried));
    EXPECT_EQ(MainObject()->lastTryWeapon, "Bazooka") << "nothing changes before the player agrees";
    Tap(Child(Framework::UICommonAlert, "OkBtn"));
    Frames(2);
    EXPECT_EQ(View(Framework::UICommonAlert), nullptr);
    EXPECT_EQ(MainObject()->lastTryWeapon, "");
}

TEST_F(WeaponDetailScreenTest, AChosenTalentShowsItsGainOverTheTopLevelAndItsRating) {
    // Spear's talents: 14 knock-back (B), 15 attack interval (A), 16 super-skill time (S); before one is
    // chosen the panel stands grey and empty.
    struct Case {
        int talent;
        // Null marks the case without a talent, where the title must be empty; otherwise this is a
        // language key.
        const char* title;
        const char* gain;
        const char* rating;
    };
    const Case cases[] = {
        {0, nullptr, "", "BottomNone"},
        {14, "hitForce", "+268", "BottomB"},
        {15, "atkInterval", "+0.06", "BottomA"},
        {16, "continueTime", "+2.0s", "BottomS"},
    };
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 13, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talent);
        WeaponArchives::SetWeaponTanlentId("Spear", c.talent);
        Open("Spear");
        EXPECT_TRUE(Shown("Bottom/Upgrade/Talent"));
        EXPECT_EQ(TextOf(kId, "Bottom/Upgrade/Talent/Title"), c.title ? LanguageHelper::GetText(c.title) : "");
        EXPECT_EQ(TextOf(kId, "Bottom/Upgrade/Talent/Val"), c.gain);
        for (const char* rating : {"BottomNone", "BottomB", "BottomA", "BottomS"}) {
            // Exactly one of the four backgrounds may show. Wrapping the name in std::string
            // compares characters, where two plain char pointers would compare addresses.
            EXPECT_EQ(Shown(std::string("Bottom/Upgrade/Talent/") + rating), std::string(rating) == c.rating)
                << rating;
        }
        Close();
    }
}

TEST_F(WeaponDetailScreenTest, AScreenOpenedWithoutAWeaponSaysSoAndChargesNothing) {
    ASSERT_NE(AtHome(), nullptr);
    SetDiamonds(500);
    MainObject()->uiMgr->OpenUISync(kId, {});
    Frames(2);
    DismissAds();
    EXPECT_TRUE(log.Contains("UIWeaponDetail: no weapon row"));
    // Upgrade rows are named like Spear_2, weapon and then level, so without a weapon the key
    // looked up is just _2.
    EXPECT_TRUE(log.Contains("UIWeaponDetail: no upgrade row _2"));
    ASSERT_NE(View(kId), nullptr);
    EXPECT_FALSE(Shown(kTwo));
    EXPECT_FALSE(Shown(kThree));
    // With both upgrade button groups hidden there is nothing to tap, so the handler is called
    // directly. The 500 diamonds stored before make a charge visible.
    Handler()->OnUpgradeClick();
    EXPECT_EQ(PlayerArchive::diamond(), 500);
    TapAt("Bottom/Title/Button");
    EXPECT_EQ(View(kId), nullptr);
}

} // namespace
} // namespace Zor
