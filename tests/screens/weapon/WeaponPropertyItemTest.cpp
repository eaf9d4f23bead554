/*
 * Checks which row and column of the upgrade table a weapon's number comes from, for other
 * fighters and for the user. The fixture fills the table with rows whose numbers follow from their
 * row number, so a single value shows which row was read. For the user's weapon, the archives and
 * the weapon on trial are set first, and then two properties are read, which must agree on the
 * row.
 */
#include "tests/data/archives/ArchiveFixture.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeaponUpgrade.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include <optional>

namespace {

using namespace Zor;
using StaticData::SDWeaponUpgrade;

// An upgrade row whose every number tells its row: at row n, hitForce is 100 n, the others follow
// from it, so a number read from the wrong row or the wrong column shows.
SDWeaponUpgrade UpgradeRow(const std::string& weaponId, int n) {
    SDWeaponUpgrade row;
    // Uses the same key function as the lookups, giving "Bow_4" for row 4; the key format itself
    // is checked against literals in its own test.
    row.id = WeaponPropertyItem::GetWeaponLvlId(weaponId, n);
    row.addSpeed = n * 0.01f;
    // The different offsets keep the whole-number columns apart: row 4 holds 5 here, 7 in
    // energyPlus and 8 in continueTime.
    row.singleAtkBulletCount = n + 1;
    row.atkInterval = n * 0.1f;
    row.hitTime = n * 0.2f;
    row.hitForce = n * 100;
    row.energyPlus = n + 3;
    row.continueTime = n + 4;
    row.decay = n * 0.5f;
    return row;
}

// "Bow" has the rows of levels 1 to 13 and of talent 17, "Axe" only the row of level 13.
class WeaponPropertyItemTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        std::vector<SDWeaponUpgrade> rows;
        for (int n = 1; n <= 13; ++n) {
            rows.push_back(UpgradeRow("Bow", n));
        }
        // Talents share the key format with levels. Nothing is installed for 14 to 16, which
        // leaves a gap to test.
        rows.push_back(UpgradeRow("Bow", 17));
        rows.push_back(UpgradeRow("Axe", 13));
        InstallRows<SDWeaponUpgrade>(std::move(rows));
        // Comes after the rows are installed, so that whatever it starts finds the table filled.
        Start();
    }
    void TearDown() override {
        // The table outlives the fixture, so it is emptied for later tests.
        InstallRows<SDWeaponUpgrade>({});
        ArchiveTest::TearDown();
    }
};

TEST_F(WeaponPropertyItemTest, RowKeysAreTheWeaponIdAndTheLevelInDecimal) {
    EXPECT_EQ(WeaponPropertyItem::GetWeaponLvlId("Spear", 3), "Spear_3");
    EXPECT_EQ(WeaponPropertyItem::GetWeaponLvlId("Spear", 17), "Spear_17");
    EXPECT_EQ(WeaponPropertyItem::GetWeaponLvlId("Spear", 0), "Spear_0");
}

TEST_F(WeaponPropertyItemTest, EachPropertyReadsItsOwnColumn) {
    const SDWeaponUpgrade* row = SDWeaponUpgrade::GetData("Bow_4");
    ASSERT_NE(row, nullptr);
    // At row 4 the eight real properties have eight different values, so a swapped column fails.
    // None, Cnt and an unnamed number read as 0.
    const std::pair<EWeaponProperty, float> cases[] = {
        {EWeaponProperty::addSpeed, 0.04f},
        {EWeaponProperty::singleAtkBulletCnt, 5},
        {EWeaponProperty::atkInterval, 0.4f},
        {EWeaponProperty::hitTime, 0.8f},
        {EWeaponProperty::hitForce, 400},
        {EWeaponProperty::energyPlus, 7},
        {EWeaponProperty::continueTime, 8},
        {EWeaponProperty::hitForceDecay, 2},
        {EWeaponProperty::None, 0},
        {EWeaponProperty::Cnt, 0},
        {static_cast<EWeaponProperty>(42), 0},
    };
    for (const auto& [property, value] : cases) {
        SCOPED_TRACE(static_cast<int>(property));
        EXPECT_FLOAT_EQ(WeaponPropertyItem::GetData(row, property, false), value);
        EXPECT_FLOAT_EQ(WeaponPropertyItem::GetData(row, property, true), value) << "display changes nothing";
        // A null row reads as 0, so the result of a failed row lookup can be passed on unchecked.
        EXPECT_EQ(WeaponPropertyItem::GetData(nullptr, property, false), 0.0f);
    }
}

TEST_F(WeaponPropertyItemTest, OtherFightersUseTheLevelTheirCallerGives) {
    // The given level is used as the row number as it stands: 17 reads the talent's row, and 14
    // gives 0 instead of the nearest row.
    EXPECT_FLOAT_EQ(WeaponPropertyItem::GetAIPropertyData("Bow", 6, EWeaponProperty::hitForce), 600);
    EXPECT_FLOAT_EQ(WeaponPropertyItem::GetAIPropertyData("Bow", 17, EWeaponProperty::atkInterval), 1.7f);
    EXPECT_EQ(WeaponPropertyItem::GetAIPropertyData("Bow", 14, EWeaponProperty::hitForce), 0.0f);
    EXPECT_EQ(WeaponPropertyItem::GetAIPropertyData("Sword", 6, EWeaponProperty::hitForce), 0.0f);
}

// The user's own weapon, as the player got it: bought (or not), upgraded by some levels, a talent
// chosen, and perhaps the weapon on trial in this battle.
struct SelfCase {
    // Becomes part of the test's name, so it must be unique here and free of spaces and
    // punctuation.
    const char* name;
    std::string weapon;
    bool owned;
    // Counted from level 1, where a newly bought weapon stands: 4 leads to row 5.
    int upgradeBy;
    // 0 means no talent. Talent 17 replaces the level, so 6 upgrades with it read row 17 and not
    // row 7.
    int talent;
    std::string onTrial;
    // The row the user's numbers come from; none when the row is missing.
    std::optional<int> row;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SelfPropertyTest : public WeaponPropertyItemTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(SelfPropertyTest, TheUserFightsAtItsLevelWithTalentOrAtTheTopLevel) {
    const SelfCase& c = GetParam();
    // For a weapon not owned the archives stay untouched, and the case's upgrades and talent go
    // unused.
    if (c.owned) {
        WeaponArchives::ConfirmNewWeapon(c.weapon);
        WeaponArchives::UpgradeWeaponLvl(c.weapon, c.upgradeBy);
        WeaponArchives::SetWeaponTanlentId(c.weapon, c.talent);
    }
    // Set in every case, even to an empty name, so it never depends on what was there before.
    Main::Instance->lastTryWeapon = c.onTrial;
    const float hitForce = WeaponPropertyItem::GetSelfPropertyData(c.weapon, EWeaponProperty::hitForce);
    const float bullets =
        WeaponPropertyItem::GetSelfPropertyData(c.weapon, EWeaponProperty::singleAtkBulletCnt);
    if (c.row) {
        EXPECT_FLOAT_EQ(hitForce, *c.row * 100.0f);
        EXPECT_FLOAT_EQ(bullets, *c.row + 1.0f);
    } else {
        EXPECT_EQ(hitForce, 0.0f);
        EXPECT_EQ(bullets, 0.0f);
    }
}

// The trial outranks both level and talent, but only for the weapon on trial: with the Axe on
// trial, the Bow stays at its level 3. The owned Axe at level 2 reads 0 and does not fall back to
// its row 13.
INSTANTIATE_TEST_SUITE_P(
    Weapons, SelfPropertyTest,
    ::testing::Values(SelfCase{"NotOwnedFightsAtTheTopLevel", "Bow", false, 0, 0, "", 13},
                      SelfCase{"OwnedAtLevel5", "Bow", true, 4, 0, "", 5},
                      SelfCase{"OwnedWithTalent17", "Bow", true, 6, 17, "", 17},
                      SelfCase{"OwnedButOnTrial", "Bow", true, 4, 17, "Bow", 13},
                      SelfCase{"AnotherWeaponOnTrial", "Bow", true, 2, 0, "Axe", 3},
                      SelfCase{"OwnedAtALevelWithoutARow", "Axe", true, 1, 0, "", std::nullopt},
                      SelfCase{"NotOwnedWithoutARow", "Sword", false, 0, 0, "", std::nullopt}),
    [](const ::testing::TestParamInfo<SelfCase>& info) { return std::string(info.param.name); });

} // namespace
