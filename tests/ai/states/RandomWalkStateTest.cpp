#include "StatesFixture.h"

#include "fighters/input/RoleInput.h"

namespace Zor {
namespace {

using RandomWalkStateTest = StatesFixture;

// Dropping in, getting off a wall and confusion each have their state, which walks the fighter about at
// random while it lasts; an intention without a state leaves the machine with none and the fighter
// standing.
TEST_F(RandomWalkStateTest, LeafingLeavingAWallAndConfusionWalkAtRandomUntilAnIntentionWithoutAState) {
    StartDuel({0, 0, -4}, {0, 0, 8});
    struct Case {
        RoleAIAction action;
        int state;
    };
    const Case cases[] = {
        {RoleAIAction::Leafing, AIConst::AILeafingState},
        {RoleAIAction::LeaveWall, AIConst::AILeaveWallState},
        {RoleAIAction::Confusion, AIConst::AIRandomMoveState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action));
        ai->SetAIAction(c.action);
        EXPECT_EQ(ai->aiFSM->curStateId(), c.state);
        EXPECT_TRUE(ai->inRandomMove);
        EXPECT_NE(glm::vec2(self->rInput->outerInputX, self->rInput->outerInputZ), glm::vec2(0));
        Step();
        EXPECT_TRUE(ai->inRandomMove) << "a step keeps the walk going";

        ai->SetAIAction(RoleAIAction::Idle);
        EXPECT_EQ(ai->aiFSM->curStateId(), -1);
        EXPECT_FALSE(ai->inRandomMove);
        EXPECT_EQ(glm::vec2(self->rInput->outerInputX, self->rInput->outerInputZ), glm::vec2(0));
    }
}

// Going from one random-walk state to another keeps one walk: the new state finds it running.
TEST_F(RandomWalkStateTest, LandingIntoConfusionKeepsTheWalkThatRuns) {
    StartDuel({0, 0, -4}, {0, 0, 8});
    ai->SetAIAction(RoleAIAction::Leafing);
    ASSERT_TRUE(ai->inRandomMove);
    ai->SetAIAction(RoleAIAction::Confusion);
    EXPECT_EQ(ai->aiFSM->lastStateId(), AIConst::AILeafingState);
    EXPECT_EQ(ai->aiFSM->curStateId(), AIConst::AIRandomMoveState);
    EXPECT_TRUE(ai->inRandomMove);
}

} // namespace
} // namespace Zor
