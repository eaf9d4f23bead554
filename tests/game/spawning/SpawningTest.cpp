/*
 * Checks whom a round creates, where it places them and what becomes of them when their scene
 * goes. Most tests rewrite the first row of the opponent table, start a round through the fixture,
 * and compare the manager's fighter list with the main object's slot map. The row, and any match
 * or rule setting, has to be in place before the round starts, because the characters are made
 * while it starts. Slot 0 belongs to the user and opponents count from 1, so an opponent's index
 * also tells which entry of the row it came from when roles are made in order.
 */
#include "SpawningFixture.h"

#include "data/static/SDBonusGameGener.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMatch.h"
#include "fighters/ragdoll/APRController.h"
#include "game/Const.h"

#include <algorithm>
#include <map>
#include <set>

namespace Zor {
namespace {

using SpawningTest = SpawningFixture;

// Drops the height, so that a fighter still falling can be compared with its spawn point.
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

TEST_F(SpawningTest, TheFirstFightMakesTheUsersFighterAndSlotWhichOutliveTheSceneAndDropInAgainAtHome) {
    Role* self = Self();
    ASSERT_NE(self, nullptr) << "the first fight made no fighter for the user";
    Player* slot = main->selfBattlePlayer.get();
    EXPECT_EQ(slot->playerIdx, 0);
    EXPECT_TRUE(slot->realControll);
    EXPECT_EQ(self->sdRole->id, Const::VUROVIR_NAME);
    EXPECT_TRUE(self->isLeafing) << "the fighter drops in";
    EXPECT_EQ(self->GetPlayer(), slot);
    // Held as a reference rather than a plain pointer, because it turns null when the manager is
    // destroyed; the check after the load relies on that.
    const engine::Ref<GameResMng> fight = main->gameResMng;
    ASSERT_EQ(fight->mainRoles.size(), 1u);
    EXPECT_EQ(fight->mainRoles[0].get(), self);
    ASSERT_EQ(fight->aliveRoles.size(), 1u) << "taking the fighter adds it once to the fighters still in";
    EXPECT_EQ(fight->aliveRoles[0].get(), self);
    const float lowestDrop = static_cast<float>(StaticData::SDConstant::GetInt("RoleLowestDropHeight").value_or(-1));
    EXPECT_EQ(main->gameRuleMng->birthY, lowestDrop)
        << "the first game since launch drops in from the lowest drop height";
    EXPECT_EQ(self->transform()->position().y, lowestDrop) << "the fighter is made at the raised first point";

    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    // Comparing the pointer with the one from the fight shows that the fighter was carried over
    // and not made anew.
    EXPECT_EQ(Self(), self) << "the user's fighter lives through the load";
    EXPECT_EQ(main->selfBattlePlayer.get(), slot);
    GameResMng* home = main->gameResMng.get();
    EXPECT_EQ(fight.get(), nullptr) << "the fight's spawning manager went with its scene";
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->mainRoles.size(), 1u);
    // The home round has its own manager, which must list the surviving fighter again, once among
    // all fighters and once among those still in.
    EXPECT_EQ(home->mainRoles[0].get(), self);
    ASSERT_EQ(home->aliveRoles.size(), 1u);
    // The whole map is compared, so a slot left behind by the fight would fail here as well.
    EXPECT_EQ(main->playersDic, (std::map<int32_t, Player*>{{0, slot}}));
    EXPECT_TRUE(self->isLeafing);
}

TEST_F(SpawningTest, OpponentSlotsGoWithTheirSceneWhileTheUsersStays) {
    SetFirstRow(0, 2, {"FighterEasy", "FighterNormal"});
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    ASSERT_EQ(Opponents(*spawning).size(), 2u);
    // Two opponents and the user's slot 0 make three.
    EXPECT_EQ(main->playersDic.size(), 3u);
    for (Role* opponent : Opponents(*spawning)) {
        ASSERT_NE(opponent->GetPlayer(), nullptr);
        EXPECT_FALSE(opponent->GetPlayer()->realControll);
    }
    // Destroys the configuration object that carries the manager, standing in for a scene unload.
    // The opponents' slots must be gone as soon as the call returns, with no frame stepped.
    engine::Runtime::Get().DestroyNow(spawning->gameObject());
    EXPECT_EQ(main->playersDic, (std::map<int32_t, Player*>{{0, main->selfBattlePlayer.get()}}));
}

TEST_F(SpawningTest, ARoundPlacesTheUserAtTheFirstPointAndOpponentsAtTheirIndexReusingTheLastPoint) {
    SetFirstRow(0, 4, {"FighterEasy", "FighterNormal", "FighterHard", "FighterEasy"});
    // Two points for five fighters, so that the opponents run past the end of the list.
    const std::vector<glm::vec3> points = ShippedPoints(2);
    // The fixture gives fewer points when the arena has fewer, and the index arithmetic below
    // needs exactly two.
    ASSERT_EQ(points.size(), 2u);
    GameResMng* spawning = StartRound(GameType::NormalFight, points);
    EXPECT_EQ(rules->birthY, points[0].y) << "after the first game the drop-in starts at the first point's height";
    ASSERT_NE(Self(), nullptr);
    EXPECT_EQ(spawning->mainRoles.front().get(), Self()) << "the user comes first";
    const std::vector<Role*> opponents = Opponents(*spawning);
    ASSERT_EQ(opponents.size(), 4u);
    EXPECT_EQ(RoleIds(opponents),
              (std::vector<std::string>{"FighterEasy", "FighterNormal", "FighterHard", "FighterEasy"}));
    for (size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_EQ(opponents[i]->playerIdx, static_cast<int>(i) + 1);
        // An opponent uses the point at its own index, held to the last one. With two points, i =
        // 0 gives min(1, 1) = 1 and i = 3 gives min(4, 1) = 1, so all four stand at the second
        // point.
        EXPECT_EQ(opponents[i]->transform()->position(), points[std::min<size_t>(i + 1, 1)])
            << "opponent " << i + 1;
        EXPECT_TRUE(opponents[i]->isLeafing);
    }
    // The user's fighter is dropping in, so its height differs from the point's and x and z alone
    // are compared.
    EXPECT_EQ(Flat(Self()->rCurPosRoot->position()), Flat(points[0]));
    EXPECT_EQ(spawning->aliveRoles.size(), 5u);
    EXPECT_EQ(main->lastFightPlayerCount, 5);
    // The loop includes slot 0: the user starts with the row's diamonds just as the opponents do.
    for (const auto& [idx, slot] : main->playersDic) {
        EXPECT_EQ(slot->diamondInitCount, StaticData::SDNormalFightGener::dataList.front().initDiamondCount)
            << "slot " << idx;
    }
}

TEST_F(SpawningTest, RuleZeroWithAFixedCountOfTwoMakesExactlyTwo) {
    SetFirstRow(0, 4, {"FighterEasy", "FighterNormal", "FighterHard", "CoinFighter"});
    // The fixed count wins over the row's count of 4, and rule 0 takes roles from the front of the
    // list in order, which leaves the first two.
    GameResMng* spawning =
        StartRound(GameType::NormalFight, ShippedPoints(), [](GameRuleMng& r, GameResMng&) { r.fixedEnemyGenerCount = 2; });
    EXPECT_EQ(RoleIds(Opponents(*spawning)), (std::vector<std::string>{"FighterEasy", "FighterNormal"}));
}

TEST_F(SpawningTest, RuleOneWithAFixedCountOfTwoMakesOnlyTheDrawsOfTheFirstTwoRoles) {
    SetFirstRow(1, 4, {"FighterEasy", "FighterNormal", "FighterHard", "CoinFighter"});
    GameResMng* spawning =
        StartRound(GameType::NormalFight, ShippedPoints(), [](GameRuleMng& r, GameResMng&) { r.fixedEnemyGenerCount = 2; });
    const std::vector<Role*> opponents = Opponents(*spawning);
    // How many are made depends on the draws, so there is no exact number to expect; the row's
    // count of 4 is the ceiling.
    EXPECT_LE(opponents.size(), 4u);
    std::set<int> indices;
    for (Role* opponent : opponents) {
        EXPECT_TRUE(opponent->sdRole->id == "FighterEasy" || opponent->sdRole->id == "FighterNormal")
            << opponent->sdRole->id;
        // Indices may have gaps but must not repeat. The set drops duplicates, so its size equals
        // the number of opponents just when each has a slot of its own.
        indices.insert(opponent->playerIdx);
        EXPECT_EQ(main->playersDic.at(opponent->playerIdx), opponent->GetPlayer());
    }
    EXPECT_EQ(indices.size(), opponents.size());
}

TEST_F(SpawningTest, RuleTwoWithOneRoleAndThreeWantedMakesItThreeTimes) {
    // The list is shorter than the wanted count, so rule 2 has to use its single role again to
    // reach three.
    SetFirstRow(2, 3, {"FighterHard"});
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    EXPECT_EQ(RoleIds(Opponents(*spawning)), (std::vector<std::string>(3, "FighterHard")));
}

TEST_F(SpawningTest, DuringASetMatchEveryOpponentIsTheMatchsFighter) {
    SetFirstRow(0, 3, {"FighterEasy", "FighterHard", "FighterEasy"});
    const StaticData::SDMatch* match = StaticData::SDMatch::GetData("Spear");
    ASSERT_NE(match, nullptr);
    // Set before the round starts, because the match decides the role at the moment an opponent is
    // made.
    main->SetSDMatch(match);
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    // The row still decides the number, three, while each of its role names gives way to the
    // match's fighter.
    EXPECT_EQ(RoleIds(Opponents(*spawning)), (std::vector<std::string>(3, match->aiId)));
}

TEST_F(SpawningTest, TheMatchedRowBringsRoostersAndWolvesUnlessTheRulesForbidThem) {
    // The row is edited directly because SetFirstRow would set both animal counts to zero.
    StaticData::SDNormalFightGener& row = StaticData::SDNormalFightGener::dataList.front();
    row.litAnimalGenerCount = 2;
    row.wildAnimalGenerCount = 1;
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    ASSERT_EQ(spawning->litAnimals.size(), 2u);
    ASSERT_EQ(spawning->wildAnimals.size(), 1u);
    EXPECT_EQ(spawning->litAnimals[0]->rType, RoleType::LitAnimal);
    EXPECT_EQ(spawning->wildAnimals[0]->rType, RoleType::WildAnimal);
    EXPECT_NEAR(spawning->litAnimals[0]->transform()->position().y, 5, 1e-4) << "animals appear 5 above the arena";
    EXPECT_TRUE(spawning->wildAnimals[0]->isLeafing);

    // The row still asks for two and one animals, so empty lists here show that the rule flags
    // override it.
    GameResMng* quiet = StartRound(GameType::NormalFight, ShippedPoints(), [](GameRuleMng& r, GameResMng&) {
        r.generLitAnimal = false;
        r.generWildAnimal = false;
    });
    EXPECT_TRUE(quiet->litAnimals.empty());
    EXPECT_TRUE(quiet->wildAnimals.empty());
}

TEST_F(SpawningTest, TheCoinRoundMakesItsRowsOpponentsWithNoStartingDiamonds) {
    // This round type takes its opponents from a table of its own, so the normal-fight row is left
    // untouched here.
    const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
    ASSERT_NE(row, nullptr);
    GameResMng* spawning = StartRound(GameType::BonusCoin, ShippedPoints());
    // The shipped row draws among its one role, so every draw makes it.
    EXPECT_EQ(RoleIds(Opponents(*spawning)), (std::vector<std::string>(static_cast<size_t>(row->generateCount),
                                                                      row->roles.front())));
    // The user's slot is in the map too and must also start at zero.
    for (const auto& [idx, slot] : main->playersDic) {
        EXPECT_EQ(slot->diamondInitCount, 0) << "slot " << idx;
    }
    EXPECT_TRUE(spawning->litAnimals.empty());
}

TEST_F(SpawningTest, TheRoundStepsEveryCharacterItMadeAndSkipsTheDestroyed) {
    SetFirstRow(0, 2, {"FighterEasy", "FighterEasy"});
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    const std::vector<Role*> opponents = Opponents(*spawning);
    ASSERT_EQ(opponents.size(), 2u);
    // Destroyed before the first step, so the round has to get past a dead entry in its list to
    // reach the second opponent.
    engine::Runtime::Get().DestroyNow(opponents[0]->gameObject());
    EXPECT_EQ(spawning->mainRoles.size(), 3u) << "the fighter list never shrinks";
    // Entry 0 is the user, so entry 1 is the first opponent. It stays in place as a null
    // reference, and code that walks this list must test for null.
    EXPECT_EQ(spawning->mainRoles[1].get(), nullptr);
    // The opponent lands only if it is stepped, so landing proves that the null entry before it
    // did not stop the loop.
    const int frames = FramesUntil([&] { return !opponents[1]->isLeafing; });
    EXPECT_GE(frames, 0) << "the remaining opponent, stepped by the round, landed";
}

TEST_F(SpawningTest, WithoutSpawnPointsEveryoneStartsAtTheOriginAfterAWarning) {
    SetFirstRow(0, 1, {"FighterEasy"});
    GameResMng* spawning = StartRound(GameType::NormalFight, {});
    const std::vector<Role*> opponents = Opponents(*spawning);
    ASSERT_EQ(opponents.size(), 1u);
    // With no points at all the position falls back to zero on every axis, height included,
    // instead of reading an empty list.
    EXPECT_EQ(opponents[0]->transform()->position(), glm::vec3(0));
}

TEST_F(SpawningTest, AnUnknownOpponentRoleIsSkipped) {
    SetFirstRow(0, 2, {"Nobody", "FighterEasy"});
    GameResMng* spawning = StartRound(GameType::NormalFight, ShippedPoints());
    const std::vector<Role*> opponents = Opponents(*spawning);
    ASSERT_EQ(opponents.size(), 1u);
    // The index comes from the place in the row, not from the number made: the unknown role uses
    // up 1 and the next one gets 2.
    EXPECT_EQ(opponents[0]->playerIdx, 2) << "the skipped role leaves its index unused";
}

} // namespace
} // namespace Zor
