/*
 * Checks when the rules call a character outside or dead, and what a death changes in the counts.
 * Most tests start a fight or a home visit, place characters at chosen heights and distances, then
 * call OnFixedUpdate themselves, so the judging sees the placed point before physics can move it.
 * Results are read from IsOutside and IsDead on the role and from deadRoleCount and the player
 * counts on the rules. The remaining tests call OnRoleDead, RemoveFromWall or Init directly.
 */
#include "RulesFixture.h"

#include "data/static/SDConstant.h"
#include "data/static/SDGameRule.h"

#include "engine/physics/Rigidbody.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

class RuleJudgingTest : public RulesFixture {
protected:
    // The user and three opponents standing in the middle; the last opponent is the one judged.
    Role* FightWithJudged(const std::string& arena = {}) {
        StartFirstFight(arena);
        MakeSelf({0, 1, 0});
        MakeOpponent({2, 1, 0});
        MakeOpponent({-2, 1, 0});
        return MakeOpponent({0, 1, 2});
    }
};

enum class Verdict { None, Outside, Dead };

// The shipped circular arena is 14 wide in radius, its rule's death height -8.
const struct {
    glm::vec3 at;
    Verdict verdict;
} kCircleCases[] = {
    {{0, -8, 0}, Verdict::None}, // exactly at the death height is not dead
    {{0, -8.01f, 0}, Verdict::Dead},    {{15, -1.5f, 0}, Verdict::Outside}, // one past the edge and below -1
    {{0, -1.5f, 15}, Verdict::Outside}, {{14.9f, -1.5f, 0}, Verdict::None}, // past the edge, but not by one
    {{15, -1, 0}, Verdict::None},                                           // not below -1
    {{30, 5, 0}, Verdict::None},                                            // far out, but high
    {{30, -9, 0}, Verdict::Dead},                                           // dying wins over outside
};

// Death is looked at first, so a role with both flags set reads as Dead.
Verdict VerdictOf(const Role& role) {
    return role.IsDead ? Verdict::Dead : role.IsOutside ? Verdict::Outside : Verdict::None;
}

TEST_F(RuleJudgingTest,
       TheCircularArenaJudgesDeathStrictlyBelowItsHeightAndOutsideOnePastTheEdgeBelowMinusOne) {
    // Two opponents never judged keep the fight from being won while the cases die.
    FightWithJudged();
    ASSERT_EQ(Main::Instance->mapMng->edgeType, EdgeType::Sphere);
    ASSERT_FLOAT_EQ(Rules()->sdGameRule->deathYoffset, -8);
    int dead = 0;
    for (const auto& c : kCircleCases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << "," << c.at.z);
        // A new fighter for each case, since one already outside or dead is not judged afresh. The
        // earlier ones stay in the lists and are passed over again, yet deadRoleCount runs 0, 1,
        // 1, 1, 1, 1, 1, 2 over the eight cases, so a death is not counted twice.
        Role* judged = MakeOpponent(c.at);
        ASSERT_NE(judged, nullptr);
        Rules()->OnFixedUpdate();
        EXPECT_EQ(VerdictOf(*judged), c.verdict);
        dead += c.verdict == Verdict::Dead ? 1 : 0;
        EXPECT_EQ(Rules()->deadRoleCount, dead);
    }
    EXPECT_FALSE(Rules()->isSelfWin);
}

TEST_F(RuleJudgingTest, OnThePolygonArenaNothingIsOutsideAndFightersOnlyDieBelowTheDeathHeight) {
    Role* judged = FightWithJudged("02 - Worlds 2");
    ASSERT_NE(judged, nullptr);
    ASSERT_EQ(Main::Instance->mapMng->edgeType, EdgeType::Cube);
    // Far out and below -1, both points would be outside on the circular arena; here neither flag
    // may be set.
    for (const glm::vec3& far : {glm::vec3(40, -5, 0), glm::vec3(0, -7.9f, -60)}) {
        Place(judged, far);
        Rules()->OnFixedUpdate();
        EXPECT_FALSE(judged->IsOutside);
        EXPECT_FALSE(judged->IsDead);
    }
    Place(judged, {40, -8.5f, 0});
    Rules()->OnFixedUpdate();
    EXPECT_TRUE(judged->IsDead);
}

TEST_F(RuleJudgingTest, AFighterGoneOutsideIsNotJudgedOutsideAgainButStillDies) {
    Role* judged = FightWithJudged();
    ASSERT_NE(judged, nullptr);
    // 20 is more than one past the radius of 14, and -2 is below -1 but above -8: outside, not
    // dead.
    Place(judged, {20, -2, 0});
    Rules()->OnFixedUpdate();
    ASSERT_TRUE(judged->IsOutside);
    ASSERT_FALSE(judged->IsDead);
    Place(judged, {20, -8.5f, 0});
    Rules()->OnFixedUpdate();
    EXPECT_TRUE(judged->IsDead);
    EXPECT_EQ(Rules()->deadRoleCount, 1);
}

TEST_F(RuleJudgingTest, AtHomeACharacterBelowMinusOneIsOutsideWhereverItIs) {
    StartHome();
    Role* self = MakeSelf({0, 1, 0});
    ASSERT_NE(self, nullptr);
    // Only the height differs between the two placements: -0.5 is above the limit of -1, -1.5 is
    // below it.
    Place(self, {0, -0.5f, 0});
    Rules()->OnFixedUpdate();
    EXPECT_FALSE(self->IsOutside);
    Place(self, {0, -1.5f, 0});
    Rules()->OnFixedUpdate();
    EXPECT_TRUE(self->IsOutside) << "the island's middle is outside at home when low enough";
    EXPECT_FALSE(self->IsDead) << "the home death height is -15";
}

TEST_F(RuleJudgingTest, AnimalsBelowTheDeathHeightDieButCountForNothingAndTheRulesDestroyNoRooster) {
    StartFirstFight();
    MakeSelf({0, 1, 0});
    MakeOpponent({2, 1, 0});
    MakeOpponent({-2, 1, 0});
    Role* rooster = MakeRooster({4, 1, 4});
    Role* wolf = MakeWolf({-4, 1, 4});
    ASSERT_NE(rooster, nullptr);
    ASSERT_NE(wolf, nullptr);
    int deaths = 0;
    rooster->DeadAction.Add([&deaths] { ++deaths; });
    wolf->DeadAction.Add([&deaths] { ++deaths; });
    int raised = 0;
    Rules()->AfterRoleDeadAction.Add([&raised](Role*, Role*) { ++raised; });
    // A Ref reads null once its object is destroyed, so after the frames below it can tell whether
    // the rooster was.
    const engine::Ref<Role> roosterRef(rooster);
    Place(rooster, {4, -9, 4});
    Place(wolf, {-4, -9, 4});
    Rules()->OnFixedUpdate();
    EXPECT_EQ(deaths, 2);
    // Each animal's own DeadAction has fired, but the rules' event for fighters has not.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Rules()->deadRoleCount, 0);
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 3);
    Frames(2);
    EXPECT_NE(roosterRef.get(), nullptr) << "the rooster's own handler brings it back";
}

TEST_F(RuleJudgingTest, ADeathIsHandledOnceAndTheCountsSkipTheDead) {
    StartFirstFight();
    MakeSelf({0, 1, 0});
    Role* first = MakeOpponent({2, 1, 0});
    MakeOpponent({-2, 1, 0});
    MakeOpponent({0, 1, 2});
    EXPECT_EQ(Rules()->GetTotalPlayerCount(), 4);
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 4);
    Rules()->OnRoleDead(first);
    // The repeat must change nothing: the count stays at 1 and aliveRoles has lost one entry, from
    // 4 to 3, not two.
    Rules()->OnRoleDead(first);
    EXPECT_EQ(Rules()->deadRoleCount, 1);
    EXPECT_EQ(Spawning()->aliveRoles.size(), 3u);
    Frames(2);
    ASSERT_EQ(Spawning()->mainRoles.size(), 4u) << "the list keeps the dead fighter's entry";
    // Index 1, as MakeSelf enlisted the user at 0 before this opponent. The empty entry still
    // counts in the total of 4 but not among the 3 left.
    EXPECT_EQ(Spawning()->mainRoles[1].get(), nullptr) << "the dead fighter is gone";
    EXPECT_EQ(Rules()->GetTotalPlayerCount(), 4);
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 3);
    Rules()->OnFixedUpdate();
    EXPECT_EQ(Rules()->deadRoleCount, 1) << "the gone fighter's entry is skipped";
}

TEST_F(RuleJudgingTest, TheRescueHandsShoveIsTheConstantAndPushesSideways) {
    StartFirstFight();
    Role* self = MakeSelf({0, 1, 0});
    ASSERT_NE(self, nullptr);
    // A missing constant would give -1 here, which the check for more than 0 then rejects.
    EXPECT_EQ(Rules()->RemoveFromWallForce(),
              StaticData::SDConstant::GetInt("RemoveFromWallForce").value_or(-1));
    ASSERT_GT(Rules()->RemoveFromWallForce(), 0);
    engine::Rigidbody* root = self->apr->Root->GetComponent<engine::Rigidbody>();
    ASSERT_NE(root, nullptr);
    Rules()->RemoveFromWall(self);
    // Placing the user set its velocity to zero and no frame has run since, so what is read here
    // is the shove alone.
    const glm::vec3 push = root->velocity();
    EXPECT_NEAR(push.y, 0, 1e-4f);
    EXPECT_GT(glm::length(glm::vec2(push.x, push.z)), 0.1f);
}

TEST_F(RuleJudgingTest, ARuleIdWithoutARowIsAnErrorAndNobodyDiesByFalling) {
    Role* judged = FightWithJudged();
    ASSERT_NE(judged, nullptr);
    LogCapture log;
    Rules()->Init("NoSuchRule");
    EXPECT_TRUE(log.Contains("NoSuchRule"));
    // Far below the -8 of the shipped rule, so survival shows that no death height is in force.
    Place(judged, {0, -50, 0});
    Rules()->OnFixedUpdate();
    EXPECT_FALSE(judged->IsDead);
}

} // namespace
} // namespace Zor
