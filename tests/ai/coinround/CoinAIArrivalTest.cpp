#include "CoinAIFixture.h"

#include "ai/coinround/tasks/RoleBonusCoinMoveAction.h"
#include "ai/utility/BonusCoinAIUtil.h"
#include "framework/util/PosUtility.h"

#include "engine/behavior/BehaviorTree.h"

#include <array>

namespace Zor {
namespace {

// The move task's last step ends this far short of the edge.
constexpr float kEdgeGap = 2.35f;

// A thinking coin fighter standing so near the edge that the walk it picks ends within its arrival
// distance: the request arrives before it returns.
class CoinAIArrivalTest : public CoinAIFixture {
protected:
    // The pusher placed where the fan's first direction meets the edge kEdgeGap ahead, with one coin
    // ahead along it just past the edge, on its way down (the air wall gone): the only coin on the
    // arena. Nearer, it would lie where the AI's sweep starts, which sees only what it meets.
    void StandAtTheEdge() {
        std::array<glm::vec3, BonusCoinAIUtil::kMoveDirCount> fan{};
        Framework::PosUtility::GetCircleAroundDir(Forward(pusher), 360, fan, Framework::AroundPointSortType::Split);
        const glm::vec3 out = fan[0];
        // The others stand still across the arena, out of its way.
        for (Role* other : Fighters()) {
            if (other != pusher) {
                if (other != user) {
                    other->rAI->ClearThinkData();
                }
                Place(other, Centre() - out * 6.0f);
            }
        }
        // Once any knock of the moves has passed, it stands at its place again, thinking.
        Place(pusher, Centre() + out * (map->radius - kEdgeGap));
        ASSERT_GE(FramesUntil([this] { return !pusher->BeHit() && pusher->rAI->canThinking; }), 0);
        Place(pusher, Centre() + out * (map->radius - kEdgeGap));
        ASSERT_FALSE(pusher->BeHit());
        const glm::vec3 at = Framework::MathUtil::ClearY(pusher->rAI->navPosition);
        plus->airwall->SetActive(false);
        CoinsAt({at + out * (kEdgeGap + 0.6f) + glm::vec3(0, 0.2f, 0)});
        ASSERT_FALSE(pusher->BeHit());
    }
    // Whether the last tick's move task succeeded.
    bool Moved() const {
        for (const auto& entry : pusher->rAI->behaviorTree->lastTick().entries()) {
            if (dynamic_cast<const RoleBonusCoinMoveAction*>(entry.task)) {
                return entry.status == engine::behavior::TaskStatus::Success;
            }
        }
        return false;
    }
};

// The arrival inside the request thinks again at the next frame, not inside the tick that asked: the
// tick ends, and a frame later (long before the next 0.15 s think) the fighter has thought anew.
TEST_F(CoinAIArrivalTest, AnArrivalInsideTheRequestThinksAtTheNextFrame) {
    ASSERT_TRUE(pusher->rAI->canThinking);
    ASSERT_NO_FATAL_FAILURE(StandAtTheEdge());
    pusher->rAI->Think();
    ASSERT_TRUE(Moved()) << "the move task found no walk to the edge";
    EXPECT_EQ(pusher->rAI->aiAction, RoleAIAction::PushCoin);
    EXPECT_FALSE(pusher->rAI->HasTargetPoint()) << "the walk did not arrive at once";
    // With the coin still there every frame arrives again and thinks once more at the next.
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(Moved()) << frame;
        EXPECT_FALSE(pusher->rAI->HasTargetPoint()) << frame;
    }
    // Without a coin the next frame's think finds no walk and wanders instead.
    RemoveCoins();
    Frames(1);
    EXPECT_FALSE(Moved());
    EXPECT_EQ(pusher->rAI->aiAction, RoleAIAction::Confusion);
}

// An arrival at the end of a walked path also thinks at the next frame rather than waiting.
TEST_F(CoinAIArrivalTest, AnArrivalAfterAWalkThinksAtTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(StandAtTheEdge());
    RemoveCoins();
    pusher->rAI->SetAIAction(RoleAIAction::PushCoin);
    const glm::vec3 at = pusher->rAI->navPosition;
    ASSERT_TRUE(pusher->rAI->SetDestination(at + (Centre() - at) * 0.2f, 1));
    ASSERT_TRUE(pusher->rAI->HasTargetPoint());
    // Thinking is held off meanwhile so only the arrival can start the next think.
    pusher->rAI->canThinking = false;
    ASSERT_GE(FramesUntil([this] { return !pusher->rAI->HasTargetPoint(); }), 0) << "the walk never ended";
    pusher->rAI->canThinking = true;
    Frames(1);
    EXPECT_EQ(pusher->rAI->aiAction, RoleAIAction::Confusion) << "no think came at the next frame";
}

} // namespace
} // namespace Zor
