#include "StatesFixture.h"

#include "fighters/role/AttackInfo.h"

namespace Zor {
namespace {

using Trace = RoleTraceState::TraceState;

class TraceStateTest : public StatesFixture {
protected:
    RoleTraceState* trace() const { return State<RoleTraceState>(AIConst::AITraceState); }
};

// A fighter whose target stands within reach attacks it at once.
TEST_F(TraceStateTest, ATargetInReachIsAttacked) {
    StartDuel({0, 0, -4}, {1.2f, 0, -4});
    See(threat);
    ai->SetTargetRole(threat);
    ai->SetAIAction(RoleAIAction::Attack);
    ASSERT_EQ(ai->aiFSM->curStateId(), AIConst::AITraceState);
    EXPECT_EQ(trace()->state, Trace::Atk);
    EXPECT_TRUE(ai->inAtk);
    EXPECT_EQ(ai->targetRole.get(), threat);
    EXPECT_EQ(trace()->traceRole.get(), threat);

    ai->SetAIAction(RoleAIAction::Idle);
    EXPECT_EQ(trace()->state, Trace::Null);
    EXPECT_FALSE(ai->inAtk) << "leaving the state stops the attack";
}

// A chase that lands no hit ends after its drawn time: the target is refused and forgotten and the
// fighter, seeing nobody else, walks at random. Every landed hit restarts the chase time instead.
TEST_F(TraceStateTest, AChaseWithoutAHitGivesUpItsTargetAndOneWithHitsGoesOn) {
    StartDuel({0, 0, -6}, {0, 0, 6});
    struct Case {
        bool landsHits;
        int steps;
    };
    // A chase of 0.5 s: the third step of 0.2 s passes it.
    const Case cases[] = {{false, 3}, {true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landsHits ? "landing hits" : "landing none");
        ai->SetAIAction(RoleAIAction::Idle);
        ai->aiVariables.notWantTraceRole = nullptr;
        ai->aiVariables.traceTime = {0.5f, 0.5f};
        ai->aiVariables.traceInterval = {100, 100};
        See(threat);
        ai->SetAIAction(RoleAIAction::Attack);
        ASSERT_EQ(trace()->state, Trace::Trace);
        ASSERT_EQ(ai->targetRole.get(), threat);
        EXPECT_TRUE(ai->HasTargetPoint()) << "the chase walks a path to the target";
        for (int i = 0; i < c.steps; ++i) {
            if (c.landsHits) {
                self->AtkSuccessAction.Invoke(AttackInfo{});
            }
            Step();
        }
        if (c.landsHits) {
            EXPECT_EQ(trace()->state, Trace::Trace);
            EXPECT_EQ(ai->targetRole.get(), threat);
            EXPECT_EQ(ai->aiVariables.notWantTraceRole.get(), nullptr);
        } else {
            EXPECT_EQ(ai->aiVariables.notWantTraceRole.get(), threat);
            EXPECT_EQ(ai->targetRole.get(), nullptr);
            EXPECT_EQ(trace()->state, Trace::RandomMove);
            EXPECT_TRUE(ai->inRandomMove);
        }
    }
}

// Hits landed after the state was left do not reach it.
TEST_F(TraceStateTest, LeavingTheStateStopsListeningForHits) {
    StartDuel({0, 0, -6}, {0, 0, 6});
    See(threat);
    ai->SetAIAction(RoleAIAction::Attack);
    ai->SetAIAction(RoleAIAction::Idle);
    trace()->state = Trace::Trace;
    trace()->traceTime = 0.4f;
    self->AtkSuccessAction.Invoke(AttackInfo{});
    EXPECT_FLOAT_EQ(trace()->traceTime, 0.4f);
    trace()->state = Trace::Null;
}

} // namespace
} // namespace Zor
