/*
 * Checks which weapon a fighter starts with. The table test calls the static
 * ChooseMainRoleWeaponID with every input given, while the next test calls the member version,
 * which gathers those inputs from the fighter and from main. The choice may be random, so the
 * table compares the set of ids seen over many draws with the set allowed. The last test covers
 * making the weapon from its id.
 */
#include "tests/fighters/role/RoleFixture.h"

#include "engine/core/Random.h"

#include <set>

namespace Zor {
namespace {

class FirstWeaponTest : public RoleTest {};

// The user's stored choices: the trial weapon, the weapon in use and the big pusher.
MainRoleWeaponSource Stored(std::string tryWeapon, std::string useWeapon, std::string bigPusher) {
    MainRoleWeaponSource source;
    source.lastTryWeapon = std::move(tryWeapon);
    source.curUseWeapon = std::move(useWeapon);
    source.bigTuiTui = std::move(bigPusher);
    return source;
}

struct WeaponCase {
    const char* name;
    // The game type decides first: in a coin round the user's weapon in use is ignored, and a coin
    // pusher is given instead.
    GameType game;
    bool isSelf;
    // Stored choices count only for the user in slot 0. The same user-steered fighter in slot 1
    // draws from its row.
    int32_t slotIdx;
    MainRoleWeaponSource stored;
    // Every id the choice may give.
    std::set<std::string> allowed;
};

TEST_F(FirstWeaponTest, TheFirstWeaponFollowsTheGameTheSlotAndTheUsersChoices) {
    const StaticData::SDRole* row = StaticData::SDRole::GetData("FighterNormal");
    ASSERT_NE(row, nullptr);
    // A set, so an id listed twice in the row does not upset the comparison.
    const std::set<std::string> rowWeapons(row->initWeaponID.begin(), row->initWeaponID.end());
    const WeaponCase cases[] = {
        {"coin round, computer",
         GameType::BonusCoin,
         false,
         3,
         Stored("", "", ""),
         {"CoinPusher", "CoinPusher2"}},
        {"coin round, user with a big pusher",
         GameType::BonusCoin,
         true,
         0,
         Stored("", "", "CoinPusher2"),
         {"CoinPusher2"}},
        {"coin round, user without one", GameType::BonusCoin, true, 0, Stored("", "Bat", ""), {"CoinPusher"}},
        {"arena, computer", GameType::NormalFight, false, 2, Stored("Hammer", "", ""), rowWeapons},
        {"arena, user trying a weapon",
         GameType::NormalFight,
         true,
         0,
         Stored("Hammer", "Bat", ""),
         {"Hammer"}},
        {"arena, user with a weapon in use",
         GameType::NormalFight,
         true,
         0,
         Stored("", "Bazooka", ""),
         {"Bazooka"}},
        {"arena, user without a weapon in use", GameType::NormalFight, true, 0, Stored("", "", ""),
         rowWeapons},
        {"arena, user-steered fighter of another slot", GameType::NormalFight, true, 1,
         Stored("", "Bazooka", ""), rowWeapons},
        {"home, user", GameType::Home, true, 0, Stored("", "Spear", ""), {"Spear"}},
    };
    // A fixed seed makes the draws the same in each run, so a rare id cannot be missed by chance
    // in one run and found in another.
    engine::Random::InitState(7);
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainRoleWeaponSource source = c.stored;
        source.gameType = c.game;
        std::set<std::string> seen;
        for (int draw = 0; draw < 40; ++draw) {
            seen.insert(Role::ChooseMainRoleWeaponID(row, c.isSelf, c.slotIdx, source));
        }
        // Equality works both ways: an id outside the set fails, and so does an allowed id that is
        // never drawn. A trial weapon beats the one in use, so Hammer with Bat stored must give
        // Hammer alone.
        EXPECT_EQ(seen, c.allowed) << "every allowed id turns up in 40 draws, and nothing else";
    }
}

TEST_F(FirstWeaponTest, AFighterChoosesFromItsOwnRowAndTheRunsTrialWeapon) {
    Role* rival = MakeFighter({0, 2, 0}, {}, "FighterEasy");
    const auto& row = rival->sdRole->initWeaponID;
    EXPECT_NE(std::find(row.begin(), row.end(), rival->ChooseMainRoleWeaponID()), row.end());
    Role* user = MakeFighter({3, 2, 0}, {.realControll = true});
    // Without slot 0 the trial weapon set below would be passed over and the row used.
    user->playerIdx = 0;
    main->lastTryWeapon = "FlashLight";
    EXPECT_EQ(user->ChooseMainRoleWeaponID(), "FlashLight");
}

TEST_F(FirstWeaponTest, AWeaponIsMadeOnlyForAnIdWithARow) {
    Role* fighter = MakeFighter({0, 2, 0});
    // An id without a row gives null rather than a default weapon, so callers have to check the
    // result.
    EXPECT_EQ(fighter->GenerWeapon(""), nullptr);
    EXPECT_EQ(fighter->GenerWeapon("NoSuchWeapon"), nullptr);
}

} // namespace
} // namespace Zor
