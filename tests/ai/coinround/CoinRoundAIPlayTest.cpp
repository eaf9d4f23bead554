#include "tests/game/coinround/CoinRoundFixture.h"

#include "ai/coinround/RoleBonusCoinAI.h"
#include "ai/controller/RoleAI.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDRole.h"

#include "engine/behavior/BehaviorTree.h"

#include <vector>

namespace Zor {
namespace {

// A whole coin round on the shipped content with the user standing idle: the row's computer fighters
// think for themselves.
class CoinRoundAIPlayTest : public CoinRoundFixture {
protected:
    struct Tally {
        int coins = 0;
        int diamonds = 0;
        bool operator==(const Tally&) const = default;
    };

    // Runs the round until its clock has run out; each opponent's tally then.
    std::vector<Tally> PlayRound() {
        EXPECT_GE(FramesUntil([this] { return plus->battleEnd; }), 0) << "the clock never ran out";
        std::vector<Tally> tallies;
        for (const Role* role : Opponents()) {
            const PlayerBonusCoinHandler* tally = role->GetPlayer() ? role->GetPlayer()->pBonusCoin.get() : nullptr;
            tallies.push_back(tally ? Tally{tally->bonusCoinCount(), tally->bonusDiamondCount()} : Tally{-1, -1});
        }
        return tallies;
    }
};

// The opponents of the coin round come from its row and think as coin pushers, with the coin tree.
TEST_F(CoinRoundAIPlayTest, TheRoundsOpponentsThinkAsCoinPushers) {
    const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
    ASSERT_NE(row, nullptr);
    const std::vector<Role*> opponents = Opponents();
    ASSERT_EQ(static_cast<int>(opponents.size()), row->generateCount);
    for (const Role* role : opponents) {
        SCOPED_TRACE(role->gameObject()->name);
        ASSERT_NE(role->sdRole, nullptr);
        EXPECT_EQ(static_cast<RoleAIType>(role->sdRole->aiType), RoleAIType::BonusCoin);
        ASSERT_TRUE(role->rAI);
        EXPECT_NE(dynamic_cast<const RoleBonusCoinAI*>(role->rAI->curHandler.get()), nullptr);
        const engine::behavior::BehaviorTree* tree = role->rAI->behaviorTree.get();
        ASSERT_NE(tree, nullptr) << "the fighter template has no tree component";
        ASSERT_NE(tree->externalBehavior(), nullptr);
        EXPECT_NE(tree->GetVariable<engine::behavior::SharedInt>("minPushingCount"), nullptr)
            << "not the coin tree";
        EXPECT_NE(role->rAI->aiFSM, nullptr);
    }
}

// Each computer fighter walks its coins to the edge and, once the air wall has gone, over it.
TEST_F(CoinRoundAIPlayTest, EveryComputerFighterPushesCoinsOffInTheRound) {
    const std::vector<Tally> tallies = PlayRound();
    ASSERT_FALSE(tallies.empty());
    for (size_t i = 0; i < tallies.size(); ++i) {
        EXPECT_GT(tallies[i].coins + tallies[i].diamonds, 0) << "opponent " << i << " pushed nothing off";
    }
}

// The computer fighters' play is the seed's: a second round from the same seed ends with the same tallies.
TEST_F(CoinRoundAIPlayTest, TheSameSeedPlaysTheSameRound) {
    const std::vector<Tally> first = PlayRound();
    TearDown();
    SetUp();
    const std::vector<Tally> second = PlayRound();
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace Zor
