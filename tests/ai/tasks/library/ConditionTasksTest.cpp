/*
 * Ticks one behavior tree condition at a time against characters standing in a loaded arena and
 * checks the status it returns. A test builds a one-node tree, writes the tree variables its task
 * reads, then ticks it. The range, attack and facing tables make new characters and a new task for
 * each row, so no row inherits state. The intention, ground and random tests instead keep one task
 * and change what it reads between ticks, so an answer remembered from an earlier tick would fail
 * them. Random rolls come from one engine-wide generator that the fixture seeds, so the number and
 * order of draws matter.
 */
#include "tests/ai/tasks/library/LibraryFixture.h"

#include "ai/tasks/library/RandomConditional.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Zor {
namespace {

using engine::behavior::SharedFloat;
using engine::behavior::SharedLayerMask;
using engine::behavior::SharedObject;
using engine::behavior::SharedVector3;
using engine::behavior::TaskStatus;
using enum TaskStatus;

class ConditionTasksTest : public LibraryFixture {
protected:
    // A condition about the character and another, both variables bound; extra shared fields too.
    static OneTask Pair(const std::string& type, const char* targetField, Role* self, Role* target,
                        const std::vector<std::pair<std::string, std::string>>& more = {},
                        const nlohmann::json& plain = nlohmann::json::object()) {
        // The names must match the task's own field names, because OneTask binds a field to a tree
        // variable of the same name. The other character's field is a parameter since the
        // conditions differ: "targetRole" in some, "target" in another.
        std::vector<std::pair<std::string, std::string>> shared = {{"self", "SharedObject"},
                                                                   {targetField, "SharedObject"}};
        // Extra fields are bound here but keep their default values; the caller sets them through
        // var before ticking.
        shared.insert(shared.end(), more.begin(), more.end());
        OneTask task(type, shared, plain);
        task.var<SharedObject>("self").Value = self;
        task.var<SharedObject>(targetField).Value = target;
        return task;
    }
};

struct RangeCase {
    const char* name;
    // Distance along x from the character to the target, which is also their distance on the
    // ground since both share one z.
    float centres;
    float range;
    TaskStatus answer;
};

// The range counts between the two outlines: centres 3 + range apart are still in range.
TEST_F(ConditionTasksTest, AttackRangeIsMeasuredBetweenTheOutlines) {
    // The two radii add up to 3, so range 2 reaches to 5.0 inclusive and 5.01 just misses. At
    // centres 1 the outlines overlap and the gap is negative, which still counts as in range.
    const RangeCase cases[] = {
        {"exactly range plus both radii", 5.0f, 2.0f, Success},
        {"a little farther", 5.01f, 2.0f, Failure},
        {"touching with no range", 3.0f, 0.0f, Success},
        {"overlapping", 1.0f, 0.0f, Success},
        {"far", 20.0f, 2.0f, Failure},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = MakeRole("Self", {0, 0, -8});
        // The target is raised by 5 on purpose: with height counted, the first row would measure
        // about 7.07 instead of 5 and fail.
        Role* target = MakeRole("Target", {c.centres, 5, -8});
        OneTask range = Pair("InAtkRangeConditional", "targetRole", self, target, {{"targetRange", "SharedFloat"}});
        range.var<SharedFloat>("targetRange").Value = c.range;
        EXPECT_EQ(range.Tick(), c.answer) << "the height between them does not count";
    }
    Role* self = MakeRole("Alone", {0, 0, -8});
    // No range is bound in these two calls: a missing character on either side must be enough for
    // Failure.
    EXPECT_EQ(Pair("InAtkRangeConditional", "targetRole", self, nullptr).Tick(), Failure);
    EXPECT_EQ(Pair("InAtkRangeConditional", "targetRole", nullptr, self).Tick(), Failure);
}

struct AttackedCase {
    const char* name;
    bool targetHasController;
    bool aimsAtSelf;
    RoleAIAction action;
    TaskStatus answer;
};

// The target attacks this character only when its controller aims at it with the Attack intention.
TEST_F(ConditionTasksTest, TheTargetAttacksSelfOnlyWhenItAimsAtItWithAttack) {
    // Each Failure row differs from the first row in a single column, so it shows that this one
    // condition is needed.
    const AttackedCase cases[] = {
        {"aims and attacks", true, true, RoleAIAction::Attack, Success},
        {"aims but hides", true, true, RoleAIAction::Hide, Failure},
        {"attacks another", true, false, RoleAIAction::Attack, Failure},
        {"no controller", false, true, RoleAIAction::Attack, Failure},
    };
    for (const AttackedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = MakeRole("Self", {0, 0, 0});
        Role* other = MakeRole("Other", {3, 0, 0});
        Role* target = MakeRole("Target", {2, 0, 0});
        target->rAI->targetRole = c.aimsAtSelf ? self : other;
        target->rAI->aiAction = c.action;
        // The controller is dropped last, because the target and intention above are written
        // through it.
        if (!c.targetHasController) {
            target->rAI = nullptr;
        }
        EXPECT_EQ(Pair("TargetAtkSelfConditional", "targetRole", self, target).Tick(), c.answer);
    }
    EXPECT_EQ(Pair("TargetAtkSelfConditional", "targetRole", MakeRole("Alone", {0, 0, 0}), nullptr).Tick(), Failure);
}

// The intention asked about is named in the asset; it must be the controller's now.
TEST_F(ConditionTasksTest, TheIntentionConditionComparesWithTheNamedIntention) {
    Role* self = MakeRole("Self", {0, 0, 0});
    // The action is a plain field, fixed when the tree is decoded, not a variable that can change
    // between ticks.
    OneTask hiding("RoleBehaviorConditional", {{"self", "SharedObject"}}, {{"action", "Hide"}});
    ASSERT_TRUE(hiding.built());
    hiding.var<SharedObject>("self").Value = self;
    EXPECT_EQ(hiding.Tick(), Failure);
    self->rAI->aiAction = RoleAIAction::Hide;
    EXPECT_EQ(hiding.Tick(), Success);
    self->rAI = nullptr;
    EXPECT_EQ(hiding.Tick(), Failure) << "no controller";
}

struct LookCase {
    const char* name;
    float targetYaw;
    // The lowest cosine that still counts as looking: 1 asks for an exact facing, -1 accepts any.
    float lookAtCos;
    TaskStatus answer;
};

// The target faces the character when its facing is within the angle of the cosine of the way to it.
TEST_F(ConditionTasksTest, TheTargetLooksAtSelfWithinTheAngleOfTheCosine) {
    // The target stands east of the character; facing -x (yaw -90) looks straight at it.
    const LookCase cases[] = {
        {"straight at it", -90, 0.99f, Success},
        {"60 degrees off with cos 0.5", -30, 0.49f, Success},
        {"60 degrees off with cos 0.6", -30, 0.6f, Failure},
        {"away", 90, -0.5f, Failure},
        {"away with any angle allowed", 90, -1.0f, Success},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = MakeRole("Self", {0, 0, 0});
        // The target stands 1 higher, so the height must be left out of the angle: counted, the
        // straight look would give about 0.97 and miss the 0.99 row.
        Role* target = MakeRole("Target", {4, 1, 0});
        // Yaw 0 faces +z, so yaw -30 faces (-0.5, 0, 0.87). Against the way to the character, (-1,
        // 0, 0), that gives cosine 0.5, which passes 0.49 and fails 0.6.
        target->transform()->SetRotation(glm::angleAxis(glm::radians(c.targetYaw), glm::vec3(0, 1, 0)));
        OneTask look = Pair("RoleLookAtConditional", "target", self, target, {{"lookAtCos", "SharedFloat"}});
        look.var<SharedFloat>("lookAtCos").Value = c.lookAtCos;
        EXPECT_EQ(look.Tick(), c.answer);
    }
    EXPECT_EQ(Pair("RoleLookAtConditional", "target", MakeRole("Alone", {0, 0, 0}), nullptr).Tick(), Failure);
}

// Standing and dropping in are read from the character its variable holds.
TEST_F(ConditionTasksTest, GroundAndDroppingInReadTheCharacter) {
    Role* role = MakeRole("Role", {0, 0, 0});
    OneTask ground("RoleInGroundCondition", {{"role", "SharedObject"}});
    OneTask leafing("RoleLeafingConditional", {{"self", "SharedObject"}});
    ASSERT_TRUE(ground.built() && leafing.built());
    EXPECT_EQ(ground.Tick(), Failure) << "no character";
    EXPECT_EQ(leafing.Tick(), Failure) << "no character";
    // The variable can hold any engine object, so the condition has to check that it is a
    // character before reading it.
    ground.var<SharedObject>("role").Value = role->gameObject();
    EXPECT_EQ(ground.Tick(), Failure) << "an object that is not a character";
    ground.var<SharedObject>("role").Value = role;
    leafing.var<SharedObject>("self").Value = role;
    EXPECT_EQ(ground.Tick(), Success);
    EXPECT_EQ(leafing.Tick(), Failure);
    role->isOnGround = false;
    role->isLeafing = true;
    EXPECT_EQ(ground.Tick(), Failure);
    EXPECT_EQ(leafing.Tick(), Success);
}

// A seed whose first roll is exactly 1.
constexpr uint32_t kTopRollSeed = 27628240;

// 0 lets every roll through, 1 only the top roll; 0.5 about half. An asset that gives no threshold
// gets 0.5 rather than the always-succeeding 0.
TEST_F(ConditionTasksTest, TheRandomConditionSucceedsWhenTheRollReachesTheThreshold) {
    OneTask roll("RandomConditional", {{"truePercent", "SharedFloat"}});
    ASSERT_TRUE(roll.built());
    SharedFloat& threshold = roll.var<SharedFloat>("truePercent");
    // Inclusive bounds on the successes among 1000 rolls.
    struct Share {
        float threshold;
        int fewest;
        int most;
    };
    // The three shares draw from one seeded sequence, so the counts repeat from run to run. About
    // 500 successes are expected at 0.5, with a margin of 50. At 1 the bound of 0 relies on no top
    // roll turning up in this stretch of the sequence.
    for (const Share& s : {Share{0.0f, 1000, 1000}, Share{0.5f, 450, 550}, Share{1.0f, 0, 0}}) {
        SCOPED_TRACE(s.threshold);
        threshold.Value = s.threshold;
        int successes = 0;
        for (int i = 0; i < 1000; ++i) {
            successes += roll.Tick() == Success;
        }
        EXPECT_GE(successes, s.fewest);
        EXPECT_LE(successes, s.most);
    }
    threshold.Value = 1.0f;
    engine::Random::InitState(kTopRollSeed);
    ASSERT_EQ(engine::Random::value(), 1.0f);
    // Checking the seed used up its first roll, so the generator is seeded again to hand that same
    // roll to the task.
    engine::Random::InitState(kTopRollSeed);
    EXPECT_EQ(roll.Tick(), Success) << "the top roll reaches 1";

    OneTask unset("RandomConditional", {});
    ASSERT_TRUE(unset.built());
    // Read before any tick, so the default must be there as soon as the task is built.
    EXPECT_EQ(unset.task<RandomConditional>().truePercent->Value, 0.5f);
}

struct RayCase {
    const char* name;
    glm::vec3 dir;
    float distance;
    // True casts on the floor's own layer, false on all layers except it.
    bool wallLayer;
    TaskStatus answer;
};

// The ray meets the floor below within its length and on its layers; a ray without a direction meets
// nothing.
TEST_F(ConditionTasksTest, TheRayMeetsWhatLiesOnItsLayersWithinItsLength) {
    const RayCase cases[] = {
        {"down onto the floor", {0, -1, 0}, 5, true, Success},
        {"down but too short", {0, -1, 0}, 0.5f, true, Failure},
        {"up into the sky", {0, 1, 0}, 50, true, Failure},
        {"down on other layers", {0, -1, 0}, 5, false, Failure},
        {"no direction", {0, 0, 0}, 5, true, Failure},
    };
    engine::RaycastHit floor;
    // A probe from high above finds the floor, so neither its height nor its layer is written into
    // the test.
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, -8}, {0, -1, 0}, &floor, 20));
    // A layer is a bit index and a mask is a set of bits: layer 3, for example, gives mask 8.
    const int floorMask = 1 << floor.collider->gameObject()->layer();
    // Starting 2 above the floor puts it within a ray of length 5 and out of reach of one of 0.5.
    const glm::vec3 start = floor.point + glm::vec3(0, 2, 0);
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        OneTask ray("RayCastObsConditional", {{"startPoint", "SharedVector3"},
                                              {"dir", "SharedVector3"},
                                              {"distance", "SharedFloat"},
                                              {"layerMask", "SharedLayerMask"}});
        ASSERT_TRUE(ray.built());
        ray.var<SharedVector3>("startPoint").Value = start;
        ray.var<SharedVector3>("dir").Value = c.dir;
        ray.var<SharedFloat>("distance").Value = c.distance;
        ray.var<SharedLayerMask>("layerMask").Value = c.wallLayer ? floorMask : ~floorMask;
        EXPECT_EQ(ray.Tick(), c.answer);
    }
}

} // namespace
} // namespace Zor
