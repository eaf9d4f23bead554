/*
 * Exercises the walking gaits on a ragdoll of loose balls, with the test calling the gait instead
 * of a fighter. Each test adds bones to the controller, builds a gait on it, sets the gait's
 * public state as if a walk were under way, then calls Walking or ResetWalking. Results are read
 * from the gait's step flags and timers, from the velocity its impulses leave on the bones, and
 * from the joints' target rotations. Press counts hold for one call only, because the velocities
 * are zeroed before it and no physics frame runs before they are read.
 */
#include "fighters/ragdoll/APRBone.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/ragdoll/walking/NormalWalking.h"
#include "fighters/ragdoll/walking/RoosterWalking.h"
#include "fighters/ragdoll/walking/WolfWalking.h"

#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace Zor;

namespace {

// The presses scale with the fixed step and the step timers advance by it, so the expected
// velocities and timers are written in terms of this value.
constexpr float kStep = 0.02f;

// A controller whose bones are hand-made parts: free-floating 1 kg balls without gravity, each with a
// joint, spaced apart so they never touch. An impulse of (0, -25 × 0.02, 0) drops a bone's vertical
// velocity by 0.5, so the velocity counts the presses of one physics step.
class GaitTest : public ::testing::Test {
protected:
    // The runtime, physics world, layer names and fixed step are global, so they are brought to a
    // known state first. The controller has to be created after the resets, as it lives in the new
    // scene.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        engine::Time::SetFixedDeltaTime(kStep);
        ctrl = engine::GameObject::Create("Ragdoll")->AddComponent<APRController>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
    }

    // A bone lies at x = 3 × its index, so two neighbours are 3 apart while their balls have a
    // radius of 0.2. They all start at z = 0, which leaves the feet even until a test calls
    // SetFootZ.
    void AddBones(const std::vector<APRBone>& bones) {
        for (APRBone bone : bones) {
            const int index = static_cast<int>(bone);
            engine::GameObject* object = engine::GameObject::Create("Bone" + std::to_string(index));
            object->transform()->SetPosition({index * 3.0f, 10, 0});
            object->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
            auto* part = object->AddComponent<APRPartHolder>();
            part->rigid = object->AddComponent<engine::Rigidbody>();
            part->rigid->SetMass(1);
            part->rigid->SetUseGravity(false);
            part->joint = object->AddComponent<engine::ConfigurableJoint>();
            part->partIdx = index;
            // The key is the enum's number: Part looks the bone up by it, and PressesOfOneStep
            // casts it back to name the bone.
            ctrl->APR_Parts[index] = part;
        }
        // One frame puts the bodies into the physics world.
        engine::Runtime::Get().Frame(kStep);
    }
    void AddAlpacaBones() {
        AddBones({APRBone::UpperRightArm, APRBone::LowerRightArm, APRBone::UpperLeftArm,
                  APRBone::LowerLeftArm, APRBone::UpperRightLeg, APRBone::LowerRightLeg,
                  APRBone::UpperLeftLeg, APRBone::LowerLeftLeg, APRBone::RightFoot, APRBone::LeftFoot,
                  APRBone::RightHand, APRBone::LeftHand});
    }

    APRPartHolder* Part(APRBone bone) { return ctrl->APR_Parts[static_cast<int>(bone)].get(); }
    // Moves the transform alone and keeps x and y. The tests call the gait with no frame in
    // between, so it sees exactly the z set here.
    void SetFootZ(APRBone foot, float z) {
        glm::vec3 position = Part(foot)->transform()->position();
        position.z = z;
        Part(foot)->transform()->SetPosition(position);
    }

    // Runs one physics step of the gait and returns the presses each bone received in it.
    std::map<APRBone, int> PressesOfOneStep(BaseAPRWalking& gait) {
        // Without this reset, the velocity left by an earlier call would be counted again when a
        // test measures several steps in a row.
        for (auto& [index, part] : ctrl->APR_Parts) {
            part->rigid->SetVelocity(glm::vec3(0));
        }
        gait.Walking();
        std::map<APRBone, int> presses;
        for (auto& [index, part] : ctrl->APR_Parts) {
            // Two presses leave a velocity of -1.0, and 1.0 / (25 × 0.02) gives 2. Rounding
            // absorbs the float error of the impulses.
            const int count = static_cast<int>(std::lround(-part->rigid->velocity().y / (25 * kStep)));
            // Bones that got no press are left out, so an expected map names just the pressed ones
            // and an empty map means no press at all.
            if (count != 0) {
                presses[static_cast<APRBone>(index)] = count;
            }
        }
        return presses;
    }

    APRController* ctrl = nullptr;
};

using Presses = std::map<APRBone, int>;

struct PressCase {
    const char* name;
    // A factory rather than a gait, because the case values exist apart from any test while the
    // controller is made anew in SetUp.
    std::function<std::unique_ptr<BaseAPRWalking>(APRController*)> make;
    bool stepRight;
    bool inAir;
    Presses expected;
};

class GaitPressTest : public GaitTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GaitPressTest, EachBoneIsPressedOncePerSideThatPressesIt) {
    const PressCase& c = GetParam();
    AddAlpacaBones();
    std::unique_ptr<BaseAPRWalking> gait = c.make(ctrl);
    ctrl->InAir = c.inAir;
    gait->StepRight = c.stepRight;
    // A stepping case needs the state of a walk in progress, so the walk flag and both leg alerts
    // follow stepRight. An idle case has them all off.
    gait->WalkForward = c.stepRight;
    gait->Alert_Leg_Right = gait->Alert_Leg_Left = c.stepRight;
    EXPECT_EQ(PressesOfOneStep(*gait), c.expected);
}

template <class Gait> std::unique_ptr<BaseAPRWalking> Make(APRController* ctrl) {
    return std::make_unique<Gait>(ctrl);
}

// With no step on, both sides are idle, and an idle side presses both feet and both hands once: 1
// + 1 = 2 for each of them.
const Presses kAllTwice{
    {APRBone::RightFoot, 2}, {APRBone::LeftFoot, 2}, {APRBone::RightHand, 2}, {APRBone::LeftHand, 2}};
// The stepping right side presses its own foot and hand, and the idle left side presses all four.
// The right ones get 1 + 1 = 2, the left ones 0 + 1 = 1.
const Presses kRightStepping{
    {APRBone::RightFoot, 2}, {APRBone::LeftFoot, 1}, {APRBone::RightHand, 2}, {APRBone::LeftHand, 1}};

// The rooster cases run on the same bones, hands included, so a hand press would show as an extra
// entry and fail. In the air the expected map is empty whether a step is on or not. The closing
// lambda supplies the test name suffixes, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Gaits, GaitPressTest,
    ::testing::Values(PressCase{"AlpacaIdle", Make<NormalWalking>, false, false, kAllTwice},
                      PressCase{"WolfIdle", Make<WolfWalking>, false, false, kAllTwice},
                      PressCase{"RoosterIdleFeetOnly",
                                Make<RoosterWalking>,
                                false,
                                false,
                                {{APRBone::RightFoot, 2}, {APRBone::LeftFoot, 2}}},
                      PressCase{"AlpacaRightStep", Make<NormalWalking>, true, false, kRightStepping},
                      PressCase{"WolfRightStep", Make<WolfWalking>, true, false, kRightStepping},
                      PressCase{"RoosterRightStep",
                                Make<RoosterWalking>,
                                true,
                                false,
                                {{APRBone::RightFoot, 2}, {APRBone::LeftFoot, 1}}},
                      PressCase{"AlpacaInAir", Make<NormalWalking>, false, true, {}},
                      PressCase{"AlpacaRightStepInAir", Make<NormalWalking>, true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both expected flags are false when no step may start.
struct FirstFootCase {
    const char* name;
    float rightZ;
    float leftZ;
    bool stepRight;
    bool stepLeft;
};

class GaitFirstFootTest : public GaitTest, public ::testing::WithParamInterface<FirstFootCase> {};

// The gait begins with no step on, so its first call while walking must choose a side. With the
// right foot at -0.5 and the left at 0.5, the right one starts; at 0.25 each, neither does.
TEST_P(GaitFirstFootTest, TheFootWithTheSmallerWorldZStarts) {
    const FirstFootCase& c = GetParam();
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    SetFootZ(APRBone::RightFoot, c.rightZ);
    SetFootZ(APRBone::LeftFoot, c.leftZ);
    gait.WalkForward = true;
    gait.Walking();
    EXPECT_EQ(gait.StepRight, c.stepRight);
    EXPECT_EQ(gait.StepLeft, c.stepLeft);
    // Both legs are alerted whichever side starts, so the two alerts share one expectation.
    EXPECT_EQ(gait.Alert_Leg_Right, c.stepRight || c.stepLeft);
    EXPECT_EQ(gait.Alert_Leg_Left, c.stepRight || c.stepLeft);
}

INSTANTIATE_TEST_SUITE_P(Feet, GaitFirstFootTest,
                         ::testing::Values(FirstFootCase{"RightBehind", -0.5f, 0.5f, true, false},
                                           FirstFootCase{"LeftBehind", 0.5f, -0.5f, false, true},
                                           FirstFootCase{"EvenFeetStartNothing", 0.25f, 0.25f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaitTest, TheFirstChoiceHoldsForTheWalkAndEvenFeetWaitUntilTheyDiffer) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    gait.WalkForward = true;
    SetFootZ(APRBone::RightFoot, 1);
    SetFootZ(APRBone::LeftFoot, 1);
    gait.Walking();
    EXPECT_FALSE(gait.StepRight || gait.StepLeft);

    // The left foot at 0 is now smaller than the right at 1, so the choice that even feet put off
    // is made in this call.
    SetFootZ(APRBone::LeftFoot, 0);
    gait.Walking();
    EXPECT_TRUE(gait.StepLeft);
    EXPECT_FALSE(gait.StepRight);

    // The feet swap, but the walk's first step has been chosen: the left side keeps stepping alone.
    SetFootZ(APRBone::RightFoot, -2);
    gait.Walking();
    EXPECT_TRUE(gait.StepLeft);
    EXPECT_FALSE(gait.StepRight);
}

// The choice needs two feet to compare. The right foot at -5 would win against a left foot at the
// default 0, but with no left foot it must not start, and repeating the call must not change that.
TEST_F(GaitTest, AMissingFootNeverStartsAStep) {
    AddBones({APRBone::UpperRightLeg, APRBone::LowerRightLeg, APRBone::UpperLeftLeg, APRBone::LowerLeftLeg,
              APRBone::RightFoot});
    RoosterWalking gait(ctrl);
    SetFootZ(APRBone::RightFoot, -5);
    gait.WalkForward = true;
    for (int i = 0; i < 3; ++i) {
        // The lone foot still gets both idle presses; the absent one is skipped.
        EXPECT_EQ(PressesOfOneStep(gait), (Presses{{APRBone::RightFoot, 2}}));
    }
    EXPECT_FALSE(gait.StepRight || gait.StepLeft || gait.Alert_Leg_Right || gait.Alert_Leg_Left);
}

TEST_F(GaitTest, AStepThatEndsWhileWalkingStartsTheOtherSideInTheSameCall) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    gait.WalkForward = true;
    gait.StepRight = gait.Alert_Leg_Right = gait.Alert_Leg_Left = true;
    // The timer already stands at the full duration, so the 0.02 s added by the next call carries
    // it past the end.
    gait.Step_R_timer = ctrl->StepDuration;

    // The right step ends (pressing its hand and foot), the left step starts and presses its own.
    EXPECT_EQ(PressesOfOneStep(gait), (Presses{{APRBone::RightFoot, 1},
                                               {APRBone::LeftFoot, 1},
                                               {APRBone::RightHand, 1},
                                               {APRBone::LeftHand, 1}}));
    EXPECT_FALSE(gait.StepRight);
    EXPECT_TRUE(gait.StepLeft);
    EXPECT_FLOAT_EQ(gait.Step_R_timer, 0);
    // The new step has already run in this call, so its timer reads one step instead of zero: the
    // handover costs no idle call.
    EXPECT_FLOAT_EQ(gait.Step_L_timer, kStep);
}

// WalkForward is left untouched, so the ending right step has no walk to pass on to the left side.
// This is the counterpart of the handover case, with the same full timer.
TEST_F(GaitTest, AStepThatEndsAfterTheWalkStoppedStartsNothing) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    gait.StepRight = true;
    gait.Step_R_timer = ctrl->StepDuration;
    gait.Walking();
    EXPECT_FALSE(gait.StepRight || gait.StepLeft);
}

TEST_F(GaitTest, StepsAlternateEveryStepDuration) {
    AddAlpacaBones();
    WolfWalking gait(ctrl);
    // Putting the right foot behind fixes which side begins, so the whole sequence is predictable.
    SetFootZ(APRBone::RightFoot, -1);
    gait.WalkForward = true;
    std::vector<char> sides;
    for (int i = 0; i < 60; ++i) {
        gait.Walking();
        const char side = gait.StepRight ? 'R' : gait.StepLeft ? 'L' : '-';
        // Only a change of side is stored. A call that left no step on would add a '-' and break
        // the expected string.
        if (sides.empty() || sides.back() != side) {
            sides.push_back(side);
        }
        EXPECT_FALSE(gait.StepRight && gait.StepLeft);
    }
    // 60 steps of 0.02 s make 1.2 s: six steps of a little more than 0.2 s each, right first.
    EXPECT_EQ(std::string(sides.begin(), sides.end()), "RLRLRL");
}

// WalkForward is the gate: while it is set, ResetWalking must leave flags and timers alone, so a
// running step isn't cut short. Once it is cleared, the same call wipes both sides.
TEST_F(GaitTest, ResetWalkingClearsTheCycleOnlyOnceTheWalkHasStopped) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    gait.WalkForward = true;
    gait.StepLeft = gait.Alert_Leg_Right = gait.Alert_Leg_Left = true;
    gait.Step_L_timer = 0.1f;
    gait.ResetWalking();
    EXPECT_TRUE(gait.StepLeft && gait.Alert_Leg_Right && gait.Alert_Leg_Left);
    EXPECT_FLOAT_EQ(gait.Step_L_timer, 0.1f);

    gait.WalkForward = false;
    gait.ResetWalking();
    EXPECT_FALSE(gait.StepLeft || gait.StepRight || gait.Alert_Leg_Right || gait.Alert_Leg_Left);
    EXPECT_FLOAT_EQ(gait.Step_L_timer, 0);
    EXPECT_FLOAT_EQ(gait.Step_R_timer, 0);
}

TEST_F(GaitTest, AStepNudgesTheRawQuaternionXAndAddsUpOverTheStep) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    gait.WalkForward = true;
    gait.StepRight = gait.Alert_Leg_Right = gait.Alert_Leg_Left = true;
    gait.Walking();
    gait.Walking();
    // Two steps of x += 1.7 × factor; y, z and w untouched, nothing normalised.
    const auto expectX = [&](APRBone bone, float factor) {
        const glm::quat q = Part(bone)->joint->targetRotation;
        EXPECT_NEAR(q.x, 2 * 1.7f * factor, 1e-5f) << static_cast<int>(bone);
        EXPECT_FLOAT_EQ(q.w, 1) << static_cast<int>(bone);
        EXPECT_FLOAT_EQ(q.y, 0);
        EXPECT_FLOAT_EQ(q.z, 0);
    };
    expectX(APRBone::UpperRightLeg, 0.09f);
    expectX(APRBone::LowerRightLeg, -0.18f);
    expectX(APRBone::UpperRightArm, 0.09f);
    expectX(APRBone::LowerRightArm, -0.18f);
    // The counter-swing of the left upper limbs is relaxed again by the idle left side in the same call.
    EXPECT_LT(Part(APRBone::UpperLeftLeg)->joint->targetRotation.x, 0);
    EXPECT_LT(Part(APRBone::UpperLeftArm)->joint->targetRotation.x, 0);
}

TEST_F(GaitTest, AnIdleSideRelaxesTowardItsDefaultAtItsOwnRate) {
    AddAlpacaBones();
    NormalWalking gait(ctrl);
    const glm::quat bent = glm::angleAxis(1.0f, glm::vec3(1, 0, 0));
    for (APRBone bone : {APRBone::UpperRightLeg, APRBone::UpperLeftLeg, APRBone::LowerLeftLeg}) {
        Part(bone)->joint->targetRotation = bent;
    }
    gait.Walking();
    // Normalised lerp toward the identity default by rate × 0.02: 8 on the right, 7 and 18 on the left.
    const auto relaxed = [&](float rate) {
        const float t = rate * kStep;
        // The glm constructor takes w first, so (1, 0, 0, 0) is the identity. For rate 8, t is
        // 0.16: the bent w 0.878 and x 0.479 blend to 0.897 and 0.403, and normalising gives about
        // 0.912 and 0.410.
        return glm::normalize(bent * (1 - t) + glm::quat(1, 0, 0, 0) * t);
    };
    for (const auto& [bone, rate] :
         {std::pair{APRBone::UpperRightLeg, 8.0f}, std::pair{APRBone::UpperLeftLeg, 7.0f},
          std::pair{APRBone::LowerLeftLeg, 18.0f}}) {
        const glm::quat q = Part(bone)->joint->targetRotation;
        const glm::quat want = relaxed(rate);
        EXPECT_NEAR(q.x, want.x, 1e-5f) << static_cast<int>(bone);
        EXPECT_NEAR(q.w, want.w, 1e-5f) << static_cast<int>(bone);
    }
}

// Three kinds of gap are made before the gait is built: a part without a joint, a part without a
// body, and a part gone from the controller. The rest of the right step must still take effect.
TEST_F(GaitTest, ABoneWithoutJointOrBodyIsSkipped) {
    AddAlpacaBones();
    Part(APRBone::UpperRightLeg)->joint = nullptr;
    // The holder is about to lose this reference, so the pointer is kept to check afterwards that
    // the body got no press.
    engine::Rigidbody* handBody = Part(APRBone::RightHand)->rigid;
    Part(APRBone::RightHand)->rigid = nullptr;
    ctrl->APR_Parts.erase(static_cast<int>(APRBone::LowerRightLeg));
    NormalWalking gait(ctrl);
    gait.WalkForward = true;
    gait.StepRight = gait.Alert_Leg_Right = gait.Alert_Leg_Left = true;
    gait.Walking();
    EXPECT_NEAR(Part(APRBone::UpperRightArm)->joint->targetRotation.x, 1.7f * 0.09f, 1e-5f);
    // Two presses, one from the stepping right side and one from the idle left side, leave -1.0 on
    // the foot.
    EXPECT_NEAR(Part(APRBone::RightFoot)->rigid->velocity().y, -2 * 25 * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(handBody->velocity().y, 0);
}

} // namespace
