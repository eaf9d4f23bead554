#include "CoinAIFixture.h"

#include "ai/coinround/tasks/HasPushingCoinCditional.h"
#include "ai/coinround/tasks/HasTargetCoinCdtional.h"
#include "ai/coinround/tasks/RoleBonusCoinMoveAction.h"
#include "ai/utility/BonusCoinAIUtil.h"
#include "framework/util/PosUtility.h"

#include "engine/behavior/SharedTypes.h"

#include <array>
#include <glm/geometric.hpp>

namespace Zor {
namespace {

using engine::behavior::TaskStatus;

// How far ahead along a direction the coins of a test lie: far enough apart that a sweep along one
// direction of the fan does not reach the coins along its neighbours.
constexpr float kCoinDistance = 3.5f;

class CoinAIQueryTest : public CoinAIFixture {
protected:
    void SetUp() override {
        CoinAIFixture::SetUp();
        StopOpponents();
    }

    // The fan the AI looks along, in its order, around the pusher's forward.
    std::array<glm::vec3, BonusCoinAIUtil::kMoveDirCount> Fan() const {
        std::array<glm::vec3, BonusCoinAIUtil::kMoveDirCount> dirs{};
        Framework::PosUtility::GetCircleAroundDir(Forward(pusher), 360, dirs, Framework::AroundPointSortType::Split);
        return dirs;
    }
    // The places of that many coins in a row along the direction from the pusher's ground point.
    std::vector<glm::vec3> Row(const glm::vec3& dir, int count, float from = kCoinDistance) const {
        std::vector<glm::vec3> places;
        for (int i = 0; i < count; ++i) {
            places.push_back(Framework::MathUtil::ClearY(pusher->rAI->navPosition) +
                             dir * (from + 0.5f * static_cast<float>(i)) + glm::vec3(0, 0.2f, 0));
        }
        return places;
    }
    // The walk's point lies along the direction from the pusher, a character radius short of the edge.
    void ExpectEdgePointAlong(const glm::vec3& point, const glm::vec3& dir) const {
        const glm::vec3 from = Framework::MathUtil::ClearY(pusher->rAI->navPosition);
        EXPECT_EQ(point.y, 0);
        EXPECT_GT(glm::dot(glm::normalize(point - from), dir), 0.999f);
        EXPECT_NEAR(glm::length(point + dir * RoleAI::kRoleRadius - Centre()), map->radius, 0.01f);
    }
    template <class Task> TaskStatus Update(Task& task, const char* field, int value) {
        engine::behavior::SharedInt shared;
        shared.Value = value;
        SharedIntBinder binder({{field, &shared}});
        task.Fields(binder);
        task.selfValue = pusher;
        return task.OnUpdate();
    }
};

// Coins only behind the pusher are found by the fan all the way round; coins that have left the arena
// or none at all leave the move task nothing to walk to.
TEST_F(CoinAIQueryTest, TheMovePointFindsCoinsBehindAndFailsWithNothingAhead) {
    struct Case {
        const char* name;
        int coins;
        bool outside;
        bool found;
    };
    const Case cases[] = {
        {"three coins behind", 3, false, true},
        {"one coin behind", 1, false, true},
        {"three coins behind that have left the arena", 3, true, false},
        {"no coin", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Facing outward, a third of the way in: behind it lies the centre.
        Place(pusher, Centre() + Forward(pusher) * 4.0f);
        const glm::vec3 behind = -Forward(pusher);
        for (BonusPushObj* coin : CoinsAt(Row(behind, c.coins))) {
            coin->isOutside = c.outside;
        }
        glm::vec3 point;
        ASSERT_EQ(BonusCoinAIUtil::GetMovePoint(pusher, 360, point), c.found);
        if (c.found) {
            ExpectEdgePointAlong(point, behind);
        } else {
            EXPECT_EQ(point, pusher->rAI->navPosition);
        }
        RoleBonusCoinMoveAction move;
        move.selfValue = pusher;
        EXPECT_EQ(move.OnUpdate(), c.found ? TaskStatus::Success : TaskStatus::Failure);
        RemoveCoins();
    }
}

// Of two directions with coins, the one worth more wins; worth the same, the one earlier in the fan's
// order.
TEST_F(CoinAIQueryTest, EqualCoinValueGoesToTheEarlierDirectionOfTheFan) {
    struct Case {
        int first;
        int second;
        size_t chosen;
    };
    const Case cases[] = {{1, 1, 0}, {2, 2, 0}, {1, 2, 1}, {2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " coins first, " << c.second << " second");
        // Facing the centre from a third of the way in: the fan's first two directions have room.
        Place(pusher, Centre() - Forward(pusher) * 4.0f);
        const auto fan = Fan();
        std::vector<glm::vec3> places = Row(fan[0], c.first);
        const std::vector<glm::vec3> second = Row(fan[1], c.second);
        places.insert(places.end(), second.begin(), second.end());
        CoinsAt(places);
        glm::vec3 point;
        ASSERT_TRUE(BonusCoinAIUtil::GetMovePoint(pusher, 360, point));
        ExpectEdgePointAlong(point, fan[c.chosen]);
        RemoveCoins();
    }
}

// The coins in the pusher's box must be worth at least minPushingCount; coins that have left the
// arena are worth nothing.
TEST_F(CoinAIQueryTest, ThePushingConditionHoldsFromMinPushingCountOn) {
    struct Case {
        const char* name;
        int inBox;
        int outsideInBox;
        int minPushingCount;
        TaskStatus status;
    };
    const Case cases[] = {
        {"exactly the count", 3, 0, 3, TaskStatus::Success},
        {"one less", 2, 0, 3, TaskStatus::Failure},
        {"more", 5, 0, 3, TaskStatus::Success},
        {"one less, with coins that have left", 2, 3, 3, TaskStatus::Failure},
        {"none, count 0", 0, 0, 0, TaskStatus::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CoinPusherPlus& box = *pusher->rBonusCoin->coinPusherPlus;
        std::vector<glm::vec3> places;
        for (int i = 0; i < c.inBox + c.outsideInBox; ++i) {
            // Spread across the plank's width, well inside the AI's box.
            const float across = -0.8f + 0.4f * static_cast<float>(i % 5);
            places.push_back(box.GetPushingCenter() + box.GetPushingRotation() * glm::vec3(across, 0, 0));
        }
        const std::vector<BonusPushObj*> coins = CoinsAt(places);
        for (int i = 0; i < c.outsideInBox; ++i) {
            coins[static_cast<size_t>(c.inBox + i)]->isOutside = true;
        }
        // The box moves with the fighter's hand: the coins go where it is now.
        for (size_t i = 0; i < coins.size(); ++i) {
            const float across = -0.8f + 0.4f * static_cast<float>(i % 5);
            MoveCoin(coins[i], box.GetPushingCenter() + box.GetPushingRotation() * glm::vec3(across, 0, 0));
        }
        HasPushingCoinCditional condition;
        EXPECT_EQ(Update(condition, "minPushingCount", c.minPushingCount), c.status);
        RemoveCoins();
    }
    HasPushingCoinCditional withoutFighter;
    EXPECT_EQ(withoutFighter.OnUpdate(), TaskStatus::Failure);
}

// The coins ahead of the body must be worth more than minTargetCount, until no more coins are on the
// arena than that: then any coin ahead will do.
TEST_F(CoinAIQueryTest, TheTargetConditionsThresholdDropsToZeroWhenFewCoinsRemain) {
    struct Case {
        const char* name;
        int ahead;
        int behind;
        int minTargetCount;
        TaskStatus status;
    };
    const Case cases[] = {
        {"as many ahead as the count", 2, 3, 2, TaskStatus::Failure},
        {"one more ahead than the count", 3, 2, 2, TaskStatus::Success},
        {"one ahead, count one below the coins on the arena", 1, 4, 4, TaskStatus::Failure},
        {"one ahead, count equal to the coins on the arena", 1, 4, 5, TaskStatus::Success},
        {"one ahead, count above the coins on the arena", 1, 0, 5, TaskStatus::Success},
        {"none ahead, few coins left", 0, 2, 5, TaskStatus::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(pusher, Centre());
        const glm::vec3 ahead =
            Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(pusher->rCurPosRoot->forward()));
        std::vector<glm::vec3> places = Row(ahead, c.ahead, 2.5f);
        const std::vector<glm::vec3> back = Row(-ahead, c.behind, 2.5f);
        places.insert(places.end(), back.begin(), back.end());
        CoinsAt(places);
        ASSERT_EQ(plus->canEatCoinCount(), c.ahead + c.behind);
        HasTargetCoinCdtional condition;
        EXPECT_EQ(Update(condition, "minTargetCount", c.minTargetCount), c.status);
        RemoveCoins();
    }
}

} // namespace
} // namespace Zor
