#include "tests/ai/tasks/library/LibraryFixture.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/tasks/library/RoleLeaveEdgeAction.h"
#include "ai/tasks/library/RoleNearEdgeConditional.h"
#include "fighters/items/MapItem.h"
#include "framework/util/MathUtil.h"

#include "engine/navigation/NavMesh.h"

#include <glm/geometric.hpp>

namespace Zor {
namespace {

using engine::behavior::SharedObject;
using engine::behavior::SharedVector3;
using engine::behavior::TaskStatus;
using Framework::MathUtil;

class MoveTasksTest : public LibraryFixture {
protected:
    // The way in from the edge on the arena's south side, which is open ground up to the mesh's rim.
    static constexpr glm::vec3 kIn{0, 0, 1};

    // A point `inside` in from the edge on the south side, and the edge point nearest to it.
    glm::vec3 InFromEdge(float inside, glm::vec3* edge = nullptr) const {
        const glm::vec3 center = MathUtil::ClearY(main->mapMng->centerPoint->position());
        const glm::vec3 south = center - kIn * main->mapMng->radius;
        if (edge) {
            *edge = south;
        }
        return south + kIn * inside;
    }
};

struct NearEdgeCase {
    const char* name;
    // How far inside the character stands compared with the near-edge distance plus its radius.
    float beyondLimit;
    TaskStatus answer;
};

// Near the edge means strictly nearer than the arena's near-edge distance plus a character's radius;
// the outputs point from the nearest edge point back in to the character.
TEST_F(MoveTasksTest, NearTheEdgeIsStrictlyWithinTheNearEdgeDistanceAndARadius) {
    using enum TaskStatus;
    const NearEdgeCase cases[] = {
        {"well inside", 3.0f, Failure},
        {"exactly at the limit", 0.0f, Failure},
        {"just nearer than the limit", -0.01f, Success},
        {"next to the edge", -5.9f, Success},
    };
    for (const NearEdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 edge;
        const glm::vec3 start = InFromEdge(6.0f, &edge);
        Role* role = MakeRole(c.name, start);
        float measured = 0;
        main->mapMng->GetNearestEdgePoint(start, measured);
        // The limit is set from the measured distance so that "exactly" holds to the last bit.
        main->mapMng->nearEdgeDistance = measured - RoleAI::kRoleRadius;
        ASSERT_EQ(main->mapMng->nearEdgeDistance + RoleAI::kRoleRadius, measured);
        role->transform()->SetPosition(start + kIn * c.beyondLimit);
        OneTask near("RoleNearEdgeConditional",
                     {{"self", "SharedObject"}, {"edgePoint", "SharedVector3"}, {"edgeNormal", "SharedVector3"}});
        ASSERT_TRUE(near.built());
        near.var<SharedObject>("self").Value = role;
        EXPECT_EQ(near.Tick(), c.answer);
        if (c.answer == Success) {
            EXPECT_LT(glm::distance(near.var<SharedVector3>("edgePoint").Value, edge), 1e-3f);
            EXPECT_LT(glm::distance(near.var<SharedVector3>("edgeNormal").Value, kIn), 1e-4f);
        } else {
            EXPECT_EQ(near.var<SharedVector3>("edgePoint").Value, glm::vec3(0.0f)) << "nothing written";
        }
    }
    OneTask empty("RoleNearEdgeConditional", {{"self", "SharedObject"}});
    EXPECT_EQ(empty.Tick(), Failure) << "no character";
}

// A target makes the way off the edge; a run without one keeps the previous way, and with none yet
// there is nothing to steer by.
TEST_F(MoveTasksTest, LeavingAnEdgeKeepsItsLastWayWhenTheTargetIsGone) {
    // The circle has shrunk inside the mesh's rim, so the ground just in from the edge is walkable.
    main->mapMng->radius = 11;
    glm::vec3 edge;
    Role* self = Steerable("Self", InFromEdge(1.0f, &edge), true);
    Role* target = MakeRole("Target", InFromEdge(1.0f) + glm::vec3(4, 0, 0));
    RoleAIFSM& machine = Machine(*self);
    OneTask leave("RoleLeaveEdgeAction", {{"self", "SharedObject"},
                                          {"targetRole", "SharedObject"},
                                          {"roleEdgePoint", "SharedVector3"},
                                          {"roleEdgeNormal", "SharedVector3"}});
    ASSERT_TRUE(leave.built());
    leave.var<SharedObject>("self").Value = self;
    leave.var<SharedVector3>("roleEdgePoint").Value = edge;
    leave.var<SharedVector3>("roleEdgeNormal").Value = kIn;

    EXPECT_EQ(leave.Tick(), TaskStatus::Failure) << "a first run without a target has no way";
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::None);

    leave.var<SharedObject>("targetRole").Value = target;
    machine.SetNextState(AIConst::AIEatItemState);
    ASSERT_EQ(leave.Tick(), TaskStatus::Success);
    const glm::vec3 way = leave.task<RoleLeaveEdgeAction>().dir;
    EXPECT_GT(glm::dot(way, kIn), 0.4f) << "the way leads back in from the edge";
    EXPECT_LT(glm::distance(OuterInput(*self), MathUtil::Normalize(MathUtil::ClearY(way))), 1e-5f);
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::LeaveEdge);
    EXPECT_EQ(self->rAI->targetRole.get(), target);
    EXPECT_EQ(machine.nextStateId, -1) << "leaving an edge has no state of its own";

    leave.var<SharedObject>("targetRole").Value = nullptr;
    self->rAI->SetAIAction(RoleAIAction::Attack);
    self->rInput->outerInputX = self->rInput->outerInputZ = 0;
    EXPECT_EQ(leave.Tick(), TaskStatus::Success);
    EXPECT_EQ(leave.task<RoleLeaveEdgeAction>().dir, way);
    EXPECT_LT(glm::distance(OuterInput(*self), MathUtil::Normalize(MathUtil::ClearY(way))), 1e-5f);
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::LeaveEdge);
    EXPECT_EQ(self->rAI->targetRole.get(), nullptr);
}

} // namespace
} // namespace Zor
