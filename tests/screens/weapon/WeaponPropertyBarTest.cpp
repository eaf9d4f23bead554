/*
 * Checks how a weapon property is displayed: the text of a value, the name of a property and the
 * fill of a bar at each level. A bar gets its index from Init and its weapon and property from
 * Refresh, and both come before GetProgress, whose result depends on all three.
 */
#include "screens/weapon/WeaponPropertyItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Zor;

TEST(WeaponPropertyBarTest, EachPropertyShowsInItsOwnFormat) {
    struct Case {
        EWeaponProperty property;
        float value;
        bool upgrade;
        const char* shown;
    };
    // Upgrades show the size of the change behind a plus sign, so -1 gives "+1". Percentages are
    // cut, not rounded: -0.155 gives 15, not 16. The decimal formats do round: 0.016 gives 0.02
    // and 0.55 gives 0.6.
    const Case cases[] = {
        {EWeaponProperty::addSpeed, -0.155f, true, "+15%"},
        {EWeaponProperty::addSpeed, 0.24f, false, "24%"},
        {EWeaponProperty::atkInterval, 0.784f, false, "0.78"},
        {EWeaponProperty::atkInterval, -0.016f, true, "+0.02"},
        {EWeaponProperty::hitTime, 0.55f, false, "0.6s"},
        {EWeaponProperty::continueTime, 2, true, "+2.0s"},
        {EWeaponProperty::hitForce, 468, false, "468"},
        {EWeaponProperty::hitForce, 18, true, "+18"},
        {EWeaponProperty::hitForceDecay, 0.8f, false, "0.8"},
        {EWeaponProperty::singleAtkBulletCnt, 3, false, "3"},
        {EWeaponProperty::energyPlus, -1, true, "+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(WeaponPropertyItem::FormatValue(c.property, c.value, c.upgrade), c.shown);
    }
}

TEST(WeaponPropertyBarTest, EveryMemberNamesItsTitleKey) {
    EXPECT_EQ(WeaponPropertyItem::PropertyName(EWeaponProperty::hitForceDecay), "hitForceDecay");
    EXPECT_EQ(WeaponPropertyItem::PropertyName(EWeaponProperty::singleAtkBulletCnt), "singleAtkBulletCnt");
    // A number without a named property, as a cast can produce, falls back to "None".
    EXPECT_EQ(WeaponPropertyItem::PropertyName(static_cast<EWeaponProperty>(42)), "None");
}

// A bar rises a third of what is left from its start at each of its three levels, the ones whose
// level-up (L - 2) mod 4 is its index, and stands full at level 13.
TEST(WeaponPropertyBarTest, EachBarRisesAtItsThreeLevelsAndIsFullAtTheTop) {
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        WeaponPropertyItem bar;
        bar.Init(nullptr, index);
        // "Spear" with its knock-back starts at 0.2.
        bar.Refresh(1, "Spear", EWeaponProperty::hitForce);
        EXPECT_FLOAT_EQ(bar.GetProgress(1), 0.2f);
        int rises = 0;
        // Starts at 2 because each step looks back one level. Index 0 rises at levels 2, 6 and 10,
        // index 3 at 5, 9 and 13.
        for (int lvl = 2; lvl <= WeaponPropertyItem::kMaxLvl; ++lvl) {
            const float gain = bar.GetProgress(lvl) - bar.GetProgress(lvl - 1);
            const bool ownLevel = (lvl - 2) % 4 == index;
            // From 0.2 there is 0.8 left, so each rise is about 0.267; the tolerance absorbs float
            // rounding.
            EXPECT_NEAR(gain, ownLevel ? 0.8f / 3 : 0.0f, 1e-5) << "level " << lvl;
            rises += ownLevel ? 1 : 0;
        }
        EXPECT_EQ(rises, 3);
        EXPECT_NEAR(bar.GetProgress(WeaponPropertyItem::kMaxLvl), 1.0f, 1e-5);
    }
}

TEST(WeaponPropertyBarTest, TheStartDependsOnTheWeaponAndTheProperty) {
    struct Case {
        const char* weapon;
        EWeaponProperty property;
        float start;
    };
    // The Hammer's start of 1.1 lies above full and is not clamped at level 1, yet its bar must
    // still come to 1.0 at the top level.
    const Case cases[] = {
        {"Spear", EWeaponProperty::hitForce, 0.2f},
        {"Spear", EWeaponProperty::addSpeed, 0.8f},
        {"Hammer", EWeaponProperty::atkInterval, 1.1f},
        {"Bazooka", EWeaponProperty::hitTime, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        WeaponPropertyItem bar;
        bar.Init(nullptr, 0);
        bar.Refresh(1, c.weapon, c.property);
        EXPECT_NEAR(bar.GetProgress(1), c.start, 1e-5);
        EXPECT_NEAR(bar.GetProgress(WeaponPropertyItem::kMaxLvl), 1.0f, 1e-5);
    }
}

} // namespace
