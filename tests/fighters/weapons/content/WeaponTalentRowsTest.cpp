#include "tests/fighters/FighterFixture.h"

#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Zor;

namespace {

constexpr int kMaxLvl = 13;
constexpr int kLastTalent = 25;

class WeaponTalentRowsTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
    }
};

// Every weapon the user can own reaches level 13 and may take a talent there: its first weapon, the
// first of its row's weapons, and each weapon the unlock chain puts on the main stage after it. Each
// needs its talent rows, and each talent raises the property it names over level 13.
TEST_F(WeaponTalentRowsTest, EveryWeaponTheUserCanOwnHasItsTalentRows) {
    const StaticData::SDRole* user = StaticData::SDRole::GetData("VuroVir");
    ASSERT_TRUE(user && !user->initWeaponID.empty());
    std::vector<std::string> owned;
    std::set<std::string> seen;
    for (std::string id = user->initWeaponID.front(); !id.empty() && seen.insert(id).second;) {
        owned.push_back(id);
        const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
        ASSERT_NE(row, nullptr) << id;
        id = row->nextWeapon;
    }
    ASSERT_GT(owned.size(), 1u);
    for (const std::string& weapon : owned) {
        SCOPED_TRACE(weapon);
        const StaticData::SDWeaponUpgrade* top = StaticData::SDWeaponUpgrade::GetData(weapon, kMaxLvl);
        ASSERT_NE(top, nullptr);
        for (int talent = kMaxLvl + 1; talent <= kLastTalent; ++talent) {
            SCOPED_TRACE(talent);
            const StaticData::SDWeaponUpgrade* row = StaticData::SDWeaponUpgrade::GetData(weapon, talent);
            ASSERT_NE(row, nullptr) << "no row " << WeaponPropertyItem::GetWeaponLvlId(weapon, talent);
            EXPECT_GE(row->rating, 1);
            EXPECT_LE(row->rating, 3);
            const auto property = static_cast<EWeaponProperty>(row->proptyName);
            ASSERT_GT(property, EWeaponProperty::None);
            ASSERT_LT(property, EWeaponProperty::Cnt);
            EXPECT_NE(WeaponPropertyItem::GetData(row, property, false), WeaponPropertyItem::GetData(top, property, false))
                << "the talent changes the property it names";
        }
    }
}

} // namespace
