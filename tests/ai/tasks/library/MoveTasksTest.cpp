#include "tests/ai/tasks/library/LibraryFixture.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/tasks/library/RoleLeaveEdgeAction.h"
#include "ai/tasks/library/RoleNearEdgeConditional.h"
#include "fighters/items/MapItem.h"
#include "framework/util/MathUtil.h"

#include "engine/navigation/NavMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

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
    ASSERT_EQ(machine.curStateId(), AIConst::AIEatItemState);
    ASSERT_EQ(leave.Tick(), TaskStatus::Success);
    const glm::vec3 way = leave.task<RoleLeaveEdgeAction>().dir;
    EXPECT_GT(glm::dot(way, kIn), 0.4f) << "the way leads back in from the edge";
    EXPECT_LT(glm::distance(OuterInput(*self), MathUtil::Normalize(MathUtil::ClearY(way))), 1e-5f);
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::LeaveEdge);
    EXPECT_EQ(self->rAI->targetRole.get(), target);
    EXPECT_EQ(machine.curStateId(), -1) << "leaving an edge has no state of its own";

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

namespace Zor {
namespace {

// An open stretch of the arena's ground and a point a few steps east of it, both on the mesh.
constexpr glm::vec3 kStart{0, 0, -8};
constexpr glm::vec3 kGoal{6, 0, -8};

// The item is walked to along the stored path, eating being the intention; the item becomes the target
// in place of a character.
TEST_F(MoveTasksTest, EatingAnItemFollowsTheStoredPathToItsLastCorner) {
    Role* self = Steerable("Self", kStart);
    Role* other = MakeRole("Other", kGoal);
    MapItem* item = engine::GameObject::Create("Item")->AddComponent<MapItem>();
    RoleAIFSM& machine = Machine(*self);
    OneTask eat("RoleEatItemAction", {{"self", "SharedObject"}, {"targetItem", "SharedObject"}});
    ASSERT_TRUE(eat.built());
    eat.var<SharedObject>("self").Value = self;
    EXPECT_EQ(eat.Tick(), TaskStatus::Failure) << "no item";

    eat.var<SharedObject>("targetItem").Value = other;
    EXPECT_EQ(eat.Tick(), TaskStatus::Failure) << "a character is no item";

    eat.var<SharedObject>("targetItem").Value = item;
    self->rAI->pathFinder = std::make_unique<RolePathFinder>();
    self->rAI->pathFinder->Init(self);
    EXPECT_EQ(eat.Tick(), TaskStatus::Success) << "a path without corners still sets the intention";
    EXPECT_FALSE(self->rAI->HasTargetPoint());
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::EatItem);
    EXPECT_EQ(machine.curStateId(), AIConst::AIEatItemState);

    StorePathTo(*self, kGoal);
    self->rAI->SetTargetRole(other);
    EXPECT_EQ(eat.Tick(), TaskStatus::Success);
    glm::vec3 target;
    ASSERT_TRUE(self->rAI->HasTargetPoint());
    ASSERT_TRUE(self->rAI->GetTargetPoint(target));
    EXPECT_EQ(target, self->rAI->tempTargetPath.corners.back());
    EXPECT_EQ(self->rAI->pathFinder->arriveValue, 1.0f);
    EXPECT_EQ(self->rAI->targetItem.get(), item);
    EXPECT_EQ(self->rAI->targetRole.get(), nullptr);
    EXPECT_GT(glm::dot(OuterInput(*self), glm::vec3(1, 0, 0)), 0.5f) << "steered toward the item";

    OneTask orphan("RoleEatItemAction", {{"self", "SharedObject"}, {"targetItem", "SharedObject"}});
    orphan.var<SharedObject>("targetItem").Value = item;
    EXPECT_EQ(orphan.Tick(), TaskStatus::Failure) << "no character";
}

struct MoveToPosCase {
    const char* name;
    bool self;
    bool target;
    glm::vec3 position;
};

// A missing character or a zero point (a query that found none) is a failure, with nothing steered.
TEST_F(MoveTasksTest, MovingToAPointFailsWithoutBothCharactersOrWithAZeroPoint) {
    const MoveToPosCase cases[] = {
        {"zero point", true, true, glm::vec3(0.0f)},
        {"no target", true, false, kGoal},
        {"no character", false, true, kGoal},
    };
    for (const MoveToPosCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = Steerable(std::string("Self ") + c.name, kStart);
        Role* target = MakeRole(std::string("Target ") + c.name, kGoal);
        StorePathTo(*self, kGoal);
        OneTask move("RoleMoveToPosAction",
                     {{"self", "SharedObject"}, {"targetRole", "SharedObject"}, {"targetPosition", "SharedVector3"}});
        ASSERT_TRUE(move.built());
        move.var<SharedObject>("self").Value = c.self ? self : nullptr;
        move.var<SharedObject>("targetRole").Value = c.target ? target : nullptr;
        move.var<SharedVector3>("targetPosition").Value = c.position;
        EXPECT_EQ(move.Tick(), TaskStatus::Failure);
        EXPECT_FALSE(self->rAI->HasTargetPoint());
        EXPECT_EQ(self->rAI->targetRole.get(), nullptr);
    }
}

// The stored path is followed to the point, aimed at the target, which replaces any item.
TEST_F(MoveTasksTest, MovingToAPointFollowsTheStoredPathAimedAtTheTarget) {
    Role* self = Steerable("Self", kStart);
    Role* target = MakeRole("Target", kGoal + glm::vec3(1, 0, 0));
    StorePathTo(*self, kGoal);
    self->rAI->targetItem = engine::GameObject::Create("Item")->AddComponent<MapItem>();
    OneTask move("RoleMoveToPosAction",
                 {{"self", "SharedObject"}, {"targetRole", "SharedObject"}, {"targetPosition", "SharedVector3"}});
    move.var<SharedObject>("self").Value = self;
    move.var<SharedObject>("targetRole").Value = target;
    move.var<SharedVector3>("targetPosition").Value = kGoal;
    EXPECT_EQ(move.Tick(), TaskStatus::Success);
    glm::vec3 point;
    ASSERT_TRUE(self->rAI->HasTargetPoint());
    ASSERT_TRUE(self->rAI->GetTargetPoint(point));
    EXPECT_EQ(point, kGoal);
    EXPECT_EQ(self->rAI->pathFinder->arriveValue, 1.0f);
    EXPECT_EQ(self->rAI->targetRole.get(), target);
    EXPECT_EQ(self->rAI->targetItem.get(), nullptr);
    EXPECT_GT(glm::dot(OuterInput(*self), glm::vec3(1, 0, 0)), 0.5f);
}

// Facing open ground the character walks straight on; without a controller nothing is steered, and
// without a character the task fails.
TEST_F(MoveTasksTest, MovingDownWalksOnAlongTheFacingWhenTheWayAheadIsOpen) {
    Role* self = Steerable("Self", kStart, true);
    self->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    OneTask down("RoleMoveDownAction", {{"self", "SharedObject"}});
    down.var<SharedObject>("self").Value = self;
    EXPECT_EQ(down.Tick(), TaskStatus::Success);
    EXPECT_LT(glm::distance(OuterInput(*self), glm::vec3(1, 0, 0)), 1e-4f) << "facing east, the way east is open";

    self->rInput->outerInputX = 0.3f;
    self->rAI->navAgent = nullptr;
    EXPECT_EQ(down.Tick(), TaskStatus::Success);
    EXPECT_EQ(OuterInput(*self), glm::vec3(0.0f)) << "no way found stops the character";

    OneTask none("RoleMoveDownAction", {{"self", "SharedObject"}});
    EXPECT_EQ(none.Tick(), TaskStatus::Failure);
}

// The random walk is started once; a running walk is left alone.
TEST_F(MoveTasksTest, RandomMoveStartsTheWalkOnlyWhenItIsNotRunning) {
    Role* self = Steerable("Self", kStart, true);
    OneTask wander("RoleRandomMoveAction", {{"self", "SharedObject"}});
    wander.var<SharedObject>("self").Value = self;
    EXPECT_EQ(wander.Tick(), TaskStatus::Success);
    EXPECT_TRUE(self->rAI->inRandomMove);
    const float interval = self->rAI->randomMoveInterval;
    EXPECT_GT(interval, 0.0f) << "the first step is drawn at once";
    EXPECT_EQ(wander.Tick(), TaskStatus::Success);
    EXPECT_EQ(self->rAI->randomMoveInterval, interval) << "no second first step";

    OneTask none("RoleRandomMoveAction", {{"self", "SharedObject"}});
    EXPECT_EQ(none.Tick(), TaskStatus::Failure);
}

} // namespace
} // namespace Zor
