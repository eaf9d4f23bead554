/*
 * Drives the weapon detail screen by taps and checks what an upgrade does to the level, the
 * diamonds, the widgets and the saved documents. The tests share a path: AtHome first, then Own to
 * set level and diamonds, Open, TapAt, and Frames to let results play out. The kTwo buttons show
 * while the diamonds cover the next price, the kThree buttons when they fall short and an
 * advertisement is offered instead. Levels won by an advertisement arrive over later frames, so
 * those tests run frames before reading the level. Expected prices come from the static tables.
 */
#include "WeaponDetailFixture.h"

#include "data/static/SDWeaponUpgrade.h"
#include "framework/util/StringHelper.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/Weapon.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "engine/ui/core/RectTransform.h"

namespace Zor {
namespace {

class WeaponDetailUpgradeTest : public WeaponDetailFixture {
protected:
    // A level's row holds the price of reaching it, so a weapon at level 3 pays PriceOf(4). The
    // row is used unchecked, so the level must have one; the tests ask for 2 to 13.
    static int PriceOf(int lvl) { return StaticData::SDWeaponUpgrade::GetData("Spear", lvl)->price; }
    // The property of a bar: the one its row 2 to 5 names.
    static EWeaponProperty BarProperty(int bar) {
        return static_cast<EWeaponProperty>(StaticData::SDWeaponUpgrade::GetData("Spear", bar + 2)->proptyName);
    }
    // The property's full value at the level, not what the level adds; a gain is the difference of
    // two calls.
    static float Value(int lvl, EWeaponProperty property) {
        return WeaponPropertyItem::GetAIPropertyData("Spear", lvl, property);
    }
    // The weapon's level in the saved documents, as the next launch reads it.
    static int LevelOnDisk(const std::string& weapon) {
        // A second DocMgr on a throwaway object reads the files afresh, so a level that was
        // changed in memory but not saved does not pass for a saved one.
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& weapons = docs->weaponDoc()->weaponinfodic();
        const auto found = weapons.find(weapon);
        // The level is copied out before the object goes, since the entry belongs to its
        // documents. A weapon without an entry gives -1, which no expected level equals.
        const int lvl = found != weapons.end() ? found->second.lvl() : -1;
        engine::Runtime::Get().DestroyNow(object);
        return lvl;
    }
    static glm::vec2 BlockPosition() {
        return Child(kId, "Bottom/Upgrade")->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

TEST_F(WeaponDetailUpgradeTest, DiamondsBuyEveryLevelUpToThirteen) {
    ASSERT_NE(AtHome(), nullptr);
    int total = 0;
    // Adds the prices of levels 2 to 13, the twelve upgrades a level 1 weapon can buy. The 5
    // diamonds on top must be what is left at the end.
    for (int lvl = 2; lvl <= UIWeaponDetailHandler::MaxLvl; ++lvl) {
        total += PriceOf(lvl);
    }
    Own("Spear", 1, total + 5);
    Open("Spear");
    ASSERT_NE(View(kId), nullptr);
    // Taken while the weapon is below the top level, to measure at the end how far the block has
    // moved.
    const glm::vec2 below = BlockPosition();
    for (int lvl = 1; lvl < UIWeaponDetailHandler::MaxLvl; ++lvl) {
        SCOPED_TRACE(lvl);
        EXPECT_TRUE(Shown(kTwo)) << "the diamonds cover the price";
        EXPECT_FALSE(Shown(kThree));
        EXPECT_EQ(TextOf(kId, std::string(kTwo) + "/Upgrade/Price"), std::to_string(PriceOf(lvl + 1)));
        EXPECT_EQ(TextOf(kId, "Bottom/Skin/Bar_1/Lvl"), "Lv" + std::to_string(lvl));
        // Each bar shows its number at the level; the preview sits on the bar the next level
        // improves, with what that level adds.
        const int next = (lvl - 1) % 4;
        // The preview goes round the four bars: levels 1 to 4 preview bars 0 to 3, level 5 is back
        // at bar 0, and level 12 previews bar 3.
        for (int bar = 0; bar < 4; ++bar) {
            SCOPED_TRACE(bar);
            const EWeaponProperty property = BarProperty(bar);
            EXPECT_EQ(TextOf(kId, Bar(bar, "Front/Text")),
                      WeaponPropertyItem::FormatValue(property, Value(lvl, property), false));
            EXPECT_EQ(Shown(Bar(bar, "Next")), bar == next);
        }
        const EWeaponProperty improved = BarProperty(next);
        // The preview shows the step alone, so the expected text is the next level's value less
        // the present one, formatted with the last argument true where the bar's own number uses
        // false.
        const float gain = Value(lvl + 1, improved) - Value(lvl, improved);
        EXPECT_NE(gain, 0.0f) << "the next level improves the bar it previews";
        EXPECT_EQ(TextOf(kId, Bar(next, "Next/Text")), WeaponPropertyItem::FormatValue(improved, gain, true));
        const int before = PlayerArchive::diamond();
        TapAt(std::string(kTwo) + "/Upgrade");
        // Compares two booleans, so the effect must appear on the step to the super skill's level
        // and be absent on the other eleven. It has to be read before the frames below, which
        // outlast it.
        EXPECT_EQ(EffectsNamed("DZ_jiesuo") > 0, lvl + 1 == UIWeaponDetailHandler::kSuperSkillLvl)
            << "the super skill's unlock shows on the level that brings it";
        EXPECT_EQ(Level("Spear"), lvl + 1);
        EXPECT_EQ(PlayerArchive::diamond(), before - PriceOf(lvl + 1));
        // The level's effects live out their two seconds before the next tap.
        Frames(60 * 2 + 5);
    }
    // Twelve purchases leave the spare 5, in memory and in the saved documents alike.
    EXPECT_EQ(PlayerArchive::diamond(), 5);
    EXPECT_EQ(DiamondsOnDisk(), 5);
    EXPECT_FALSE(Shown(kTwo));
    EXPECT_FALSE(Shown(kThree));
    EXPECT_TRUE(Shown(kTalentBtns));
    EXPECT_TRUE(Shown("Bottom/Skin/Bar_Full"));
    EXPECT_FALSE(Shown("Bottom/Skin/Bar_1"));
    EXPECT_TRUE(Shown("Bottom/Upgrade/Talent"));
    // With no level left to buy, both price groups are gone and the talent buttons take over, and
    // the block sits kUpgradeDrop higher than it did at level 1.
    EXPECT_EQ(BlockPosition().y - below.y, UIWeaponDetailHandler::kUpgradeDrop) << "the block rises at the top";
    for (int bar = 0; bar < 4; ++bar) {
        EXPECT_FLOAT_EQ(Fill(Bar(bar, "Front")), 1.0f) << "bar " << bar;
    }
    EXPECT_EQ(TextOf(kId, "Bottom/LevelTo6Tips"), "");
    EXPECT_FALSE(log.Contains("UIWeaponDetail")) << testing::PrintToString(log.lines);
}

TEST_F(WeaponDetailUpgradeTest, TooFewDiamondsOfferTheAdvertisementForTheNextLevelsCost) {
    // The priced field lists the levels whose prices the offer must add up.
    struct Case {
        int lvl;
        int diamonds;
        std::vector<int> priced;
    };
    // The offer covers up to three levels and stops at 13: from 12 it prices one, from 11 two,
    // from 3 the full three. The diamonds given must stay below the next level's price, or the
    // kTwo buttons would show instead.
    const Case cases[] = {
        {12, 20, {13}},
        {11, 100, {12, 13}},
        {3, 0, {4, 5, 6}},
    };
    ASSERT_NE(AtHome(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvl);
        Own("Spear", c.lvl, c.diamonds);
        Open("Spear");
        EXPECT_TRUE(Shown(kThree));
        EXPECT_FALSE(Shown(kTwo));
        EXPECT_FALSE(Shown("AdsConfirm"));
        TapAt(std::string(kThree) + "/Upgrade");
        int sum = 0;
        for (int lvl : c.priced) {
            sum += PriceOf(lvl);
        }
        EXPECT_TRUE(Shown("AdsConfirm"));
        // Looks for the sum inside the sentence, so the wording around it may change without
        // touching this test.
        EXPECT_NE(TextOf(kId, "AdsConfirm/Content/Text").find(std::to_string(sum)), std::string::npos)
            << TextOf(kId, "AdsConfirm/Content/Text");
        EXPECT_EQ(PlayerArchive::diamond(), c.diamonds) << "nothing charged";
        EXPECT_EQ(Level("Spear"), c.lvl);
        TapAt("AdsConfirm/Close");
        EXPECT_FALSE(Shown("AdsConfirm"));
        Close();
    }
}

TEST_F(WeaponDetailUpgradeTest, AnAdvertisementGrantsThreeLevelsAndTheSuperSkillOnce) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 5, 0);
    Open("Spear");
    // At level 5 the tip counts one level to go until the super skill at 6; once the weapon is
    // past that level the tip is empty.
    EXPECT_EQ(TextOf(kId, "Bottom/LevelTo6Tips"),
              Framework::StringHelper::Format(LanguageHelper::GetText("LevelTo6Tips"), 1));
    TapAt(std::string(kThree) + "/AdsUpgrade");
    AnswerRewardedVideo(true);
    int superSkills = 0;
    int groundBursts = 0;
    // The levels come one after another and their effects are short-lived, so each frame is
    // sampled and the highest count kept. The loop ends at level 8, or after three seconds if it
    // is not reached.
    for (int frame = 0; frame < 60 * 3 && Level("Spear") < 8; ++frame) {
        Frames(1);
        superSkills = std::max(superSkills, EffectsNamed("DZ_jiesuo"));
        groundBursts = std::max(groundBursts, EffectsNamed("WQ_jiasu"));
    }
    // One more second, in which a fourth level would show itself.
    Frames(60);
    EXPECT_EQ(Level("Spear"), 8);
    EXPECT_EQ(superSkills, 1) << "the step from 5 to 6 unlocks the super skill";
    // The count is the most seen in a single frame, so it reaches 2 because the effects of the
    // steps to 7 and 8 overlap.
    EXPECT_EQ(groundBursts, 2) << "the other two steps play the level-up";
    EXPECT_EQ(PlayerArchive::diamond(), 0) << "an advertisement charges nothing";
    EXPECT_EQ(TextOf(kId, "Bottom/Skin/Bar_1/Lvl"), "Lv8");
    EXPECT_EQ(TextOf(kId, "Bottom/LevelTo6Tips"), "");
}

TEST_F(WeaponDetailUpgradeTest, TheAdvertisementsLevelsStopAtThirteen) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 12, 0);
    Open("Spear");
    TapAt(std::string(kThree) + "/Upgrade");
    // Takes the longer way to the video, through the confirmation window; the other advertisement
    // tests tap AdsUpgrade directly.
    TapAt("AdsConfirm/Button");
    EXPECT_FALSE(Shown("AdsConfirm"));
    AnswerRewardedVideo(true);
    // Leaves time for the two levels beyond 13 to come, if they were not cut off.
    Frames(60 * 2);
    EXPECT_EQ(Level("Spear"), UIWeaponDetailHandler::MaxLvl);
    EXPECT_TRUE(Shown(kTalentBtns));
    EXPECT_EQ(Handler()->nextLvlIndex(), -1);
}

TEST_F(WeaponDetailUpgradeTest, ASkippedAdvertisementGrantsNothing) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 4, 10);
    Open("Spear");
    TapAt(std::string(kThree) + "/AdsUpgrade");
    AnswerRewardedVideo(false);
    // Waits as long as granted levels would need, so that a late grant is caught too.
    Frames(60 * 2);
    EXPECT_EQ(Level("Spear"), 4);
    EXPECT_EQ(PlayerArchive::diamond(), 10);
}

TEST_F(WeaponDetailUpgradeTest, LevelsWonByAnAdvertisementGoToItsWeaponWhateverTheScreenShowsMeanwhile) {
    ASSERT_NE(AtHome(), nullptr);
    // Both weapons start at level 2, so a level credited to the wrong one shows as a 3 or more on
    // the Hammer and a shortfall on the Spear's expected 5.
    Own("Hammer", 2, 0);
    Own("Spear", 2, 0);
    Open("Spear");
    TapAt(std::string(kThree) + "/AdsUpgrade");
    AnswerRewardedVideo(true);
    // The player closes the screen and opens the other weapon's before the levels have all come.
    Close();
    Open("Hammer");
    Frames(60 * 2);
    EXPECT_EQ(Level("Spear"), 5);
    EXPECT_EQ(Level("Hammer"), 2);
    EXPECT_EQ(TextOf(kId, "Bottom/Skin/Bar_1/Lvl"), "Lv2");
    EXPECT_EQ(LevelOnDisk("Spear"), 5);
}

TEST_F(WeaponDetailUpgradeTest, AQuitWhileTheAdvertisementsLevelsComeKeepsTheLevelsGranted) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", 2, 0);
    Open("Spear");
    TapAt(std::string(kThree) + "/AdsUpgrade");
    AnswerRewardedVideo(true);
    // FramesUntil gives a negative number when the condition does not come true within the 60
    // frames.
    ASSERT_GE(FramesUntil([] { return Level("Spear") == 3; }, 60), 0) << "the first level comes soon after";
    const int granted = Level("Spear");
    // Restarts after the first of three levels. The saved level must then still be 3: the granted
    // level is kept, and the two outstanding ones do not arrive after the restart.
    Restart();
    Frames(60 * 2);
    EXPECT_EQ(LevelOnDisk("Spear"), granted);
}

TEST_F(WeaponDetailUpgradeTest, TheTutorialsUpgradeStepIsFinishedByAnUpgrade) {
    ASSERT_NE(AtHome(), nullptr);
    // Finishes the earlier tutorial steps one by one. The limit of ten ends the loop if the wanted
    // step is not among them, and the assertion below then reports it.
    for (int step = 0; step < 10 && PlayerArchive::guideStep() != UIWeaponDetailHandler::kUpgradeGuideStep; ++step) {
        PlayerArchive::FinishGuide(PlayerArchive::guideStep());
    }
    ASSERT_EQ(PlayerArchive::guideStep(), UIWeaponDetailHandler::kUpgradeGuideStep);
    Own("Spear", 1, 100);
    Open("Spear");
    TapAt(std::string(kTwo) + "/Upgrade");
    EXPECT_NE(PlayerArchive::guideStep(), UIWeaponDetailHandler::kUpgradeGuideStep);
    EXPECT_EQ(Level("Spear"), 2);
}

TEST_F(WeaponDetailUpgradeTest, TheLevelThatBringsTheSuperSkillLightsItOnTheHeldWeaponOnly) {
    // The Spear is the weapon upgraded in both cases; what changes is the weapon in the
    // character's hand.
    struct Case {
        const char* held;
        bool glows;
    };
    const Case cases[] = {{"Spear", true}, {"Hammer", false}};
    ASSERT_NE(AtHome(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        WeaponArchives::ConfirmNewWeapon(c.held);
        ASSERT_NE(Self()->GenerWeapon(c.held), nullptr);
        Frames(30);
        const Weapon* held = Self()->gameObject()->GetComponentInChildren<Weapon>();
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(held->itemID, c.held);
        // A reference rather than a plain pointer, so that after the tap the test can tell whether
        // the object still exists. Had the upgrade replaced the held weapon, the glow found here
        // would be gone.
        const engine::Ref<engine::GameObject> glow = UIChildLookup::FindDeep(held->gameObject(), "Eff_Skill");
        ASSERT_TRUE(glow);
        ASSERT_FALSE(glow->activeSelf());
        // Puts the Spear back one level short of the super skill, since the first case has already
        // raised it.
        Own("Spear", UIWeaponDetailHandler::kSuperSkillLvl - 1, 1000);
        Open("Spear");
        TapAt(std::string(kTwo) + "/Upgrade");
        ASSERT_TRUE(glow) << "the held weapon stays in hand";
        EXPECT_EQ(glow->activeSelf(), c.glows);
        Close();
    }
}

} // namespace
} // namespace Zor
