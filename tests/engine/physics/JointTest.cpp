/*
 * Checks that joints hold, drive, limit and release bodies as their properties say, also when
 * these change while the world is running. Most tests hang a limb from a fixed point in the world,
 * set up the joint, step until the motion has settled and measure the angle or position left over.
 * The target rotation of a drive is the inverse of the rotation the body takes, so comparisons
 * invert one of the two.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"

#include <cmath>

using namespace engine;

namespace {

class JointTest : public PhysicsFixture {
protected:
    // A 1 × 2 × 0.2 plank hanging from a world hinge at its top edge, ready to be driven.
    ConfigurableJoint* Limb() {
        GameObject* limb = Box("Limb", {0, 4, 0}, {1, 2, 0.2f}, 2);
        auto* joint = limb->AddComponent<ConfigurableJoint>();
        // The centre is at y = 4 and the plank reaches 1 above it, so the hinge lies at (0, 5, 0)
        // in the world.
        joint->anchor = {0, 1, 0};
        // Locks the position only. The angular motions are left alone, so the limb can still turn
        // about the hinge.
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
        return joint;
    }
    // Twice the arc cosine of the dot product gives the angle: 0.707 means 90 degrees. The
    // absolute value is there because q and -q are the same rotation, and the cap at 1 keeps a
    // rounding error from giving NaN. Inputs needn't have unit length.
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(
            2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
    }
};

TEST_F(JointTest, StiffDriveHoldsALimbAtItsTarget) {
    struct Case {
        const char* name;
        RotationDriveMode mode;
        float spring;
    };
    const Case cases[] = {
        {"slerp", RotationDriveMode::Slerp, 2e4f},
        {"x and yz", RotationDriveMode::XAndYZ, 2e4f},
        {"very stiff", RotationDriveMode::Slerp, 1e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene, so that a limb from the previous case isn't in the way.
        SetUp();
        ConfigurableJoint* joint = Limb();
        // Damping follows the stiffness, for example 2e4 / 50 = 400. The limit of 1e12 is too high
        // to matter here.
        JointDrive drive{c.spring, c.spring / 50, 1e12f};
        joint->rotationDriveMode = c.mode;
        // All the drives get the same values and the mode decides which are used, so one loop body
        // serves both modes.
        joint->slerpDrive = drive;
        joint->angularXDrive = drive;
        joint->angularYZDrive = drive;
        // Stored as given: the drive normalises it.
        const glm::quat wanted = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(0, 0.3f, 1)));
        // The factor 3 makes the quaternion longer than a unit one without changing the rotation
        // it stands for.
        joint->targetRotation = glm::inverse(wanted) * 3.0f;
        Step(100);
        auto* body = joint->gameObject()->GetComponent<Rigidbody>();
        EXPECT_LT(AngleBetween(body->rotation(), wanted), 2.0f);
        // Shows that the limb has come to rest, and isn't just swinging through the target.
        EXPECT_LT(glm::length(body->angularVelocity()), 0.05f);
        EXPECT_NEAR(glm::distance(body->transform()->TransformPoint(joint->anchor), glm::vec3(0, 5, 0)), 0,
                    0.01f);
        // The property must read back unchanged, still three times too long.
        EXPECT_EQ(joint->targetRotation, glm::inverse(wanted) * 3.0f);
    }
}

TEST_F(JointTest, CappedDriveCannotHoldAgainstGravity) {
    ConfigurableJoint* joint = Limb();
    joint->rotationDriveMode = RotationDriveMode::Slerp;
    // The last value caps the drive at 1. Held out sideways, the limb pulls with about 2 × 9.8 × 1
    // = 19.6, so the drive can't lift it far.
    joint->slerpDrive = {1e5f, 1e3f, 1};
    joint->targetRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    Step(100);
    auto* body = joint->gameObject()->GetComponent<Rigidbody>();
    // Hanging straight down is 90 degrees from the target, so over 60 means that the limb has
    // hardly risen.
    EXPECT_GT(AngleBetween(body->rotation(), glm::inverse(joint->targetRotation)), 60.0f);
}

TEST_F(JointTest, CutDriveLetsTheLimbSwing) {
    ConfigurableJoint* joint = Limb();
    joint->rotationDriveMode = RotationDriveMode::Slerp;
    joint->slerpDrive = {1e5f, 1e3f, 1e12f};
    joint->targetRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    Step(50);
    auto* body = joint->gameObject()->GetComponent<Rigidbody>();
    // Confirms that the limb was held first, so the later swing comes from cutting the drive.
    EXPECT_LT(AngleBetween(body->rotation(), glm::inverse(joint->targetRotation)), 2.0f);
    joint->slerpDrive = {};
    Step(25);
    EXPECT_GT(AngleBetween(body->rotation(), glm::inverse(joint->targetRotation)), 20.0f);
}

TEST_F(JointTest, DriveChangesAfterTheFirstStepsTakeEffect) {
    const glm::quat first = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    const glm::quat second = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 0, 1));
    const JointDrive stiff{1e5f, 1e3f, 1e12f};
    struct Case {
        const char* name;
        JointDrive before; // the slerp drive for the first steps, toward the first target
        // Gets the target and the drive as arguments, because a plain function pointer can't
        // capture them.
        void (*change)(ConfigurableJoint&, const glm::quat& second, const JointDrive& stiff);
        bool heldAtSecond; // whether the limb then rests at the second target
    };
    const Case cases[] = {
        {"new target", stiff,
         [](ConfigurableJoint& joint, const glm::quat& target, const JointDrive&) {
             joint.targetRotation = target;
         },
         true},
        {"drive switched on",
         {},
         [](ConfigurableJoint& joint, const glm::quat& target, const JointDrive& drive) {
             joint.targetRotation = target;
             joint.slerpDrive = drive;
         },
         true},
        {"mode without drives", stiff,
         [](ConfigurableJoint& joint, const glm::quat& target, const JointDrive&) {
             joint.targetRotation = target;
             // This mode reads the other two drives, which the case never sets. The stiff slerp
             // drive no longer counts and the limb drops.
             joint.rotationDriveMode = RotationDriveMode::XAndYZ;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ConfigurableJoint* joint = Limb();
        joint->rotationDriveMode = RotationDriveMode::Slerp;
        joint->slerpDrive = c.before;
        joint->targetRotation = first;
        Step(50);
        // The joint has already run for 50 steps, so the change has to reach a constraint that is
        // in use.
        c.change(*joint, second, stiff);
        Step(100);
        // The targets are 75 degrees apart, so a limb still at the first one fails the 2-degree
        // bound. One that hangs free is 45 degrees from the second, well over 20.
        const float off =
            AngleBetween(joint->gameObject()->GetComponent<Rigidbody>()->rotation(), glm::inverse(second));
        if (c.heldAtSecond) {
            EXPECT_LT(off, 2.0f);
        } else {
            EXPECT_GT(off, 20.0f);
        }
    }
}

TEST_F(JointTest, MotionsAndLimitsChangeAtRunTime) {
    ConfigurableJoint* joint = Limb();
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    auto* body = joint->gameObject()->GetComponent<Rigidbody>();
    body->SetAngularVelocity({0, 0, 3});
    Step(20);
    // The quaternion takes w first, so this is the identity, the pose in which the limb was made.
    EXPECT_LT(AngleBetween(body->rotation(), glm::quat(1, 0, 0, 0)), 1.0f);
    joint->angularZMotion = ConfigurableJointMotion::Limited;
    joint->angularZLimit.limit = 30;
    body->SetAngularVelocity({0, 0, 8});
    // Keeps the largest angle of the swing. The limb falls back from its limit, so the angle after
    // the last step would say little.
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        widest = std::max(widest, AngleBetween(body->rotation(), glm::quat(1, 0, 0, 0)));
    }
    // The bounds lie on either side of the limit of 30: the limb must get close to it and may
    // overshoot a little.
    EXPECT_GT(widest, 25.0f);
    EXPECT_LT(widest, 34.0f);
    joint->yMotion = ConfigurableJointMotion::Free;
    Step(30);
    // While the hinge holds, the centre is 1 from y = 5 and can't sink below 4, so a value under 3
    // proves that the lock is gone.
    EXPECT_LT(body->position().y, 3.0f);
}

TEST_F(JointTest, FixedJointMadeAndDestroyedAtRunTime) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, {1, 1, 1}, 1);
    // Kinematic, so the weight of the cargo can't drag the anchor down.
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* cargo = Box("Cargo", {0, 3.5f, 0}, {1, 1, 1}, 1);
    auto* fixed = cargo->AddComponent<FixedJoint>();
    fixed->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    Step(50);
    EXPECT_NEAR(cargo->transform()->position().y, 3.5f, 0.01f);
    // The anchor moves; the cargo comes with it.
    anchor->transform()->SetPosition({2, 5, 0});
    Step(20);
    // The cargo keeps its place 1.5 below the anchor and follows it sideways.
    EXPECT_NEAR(glm::distance(cargo->transform()->position(), glm::vec3(2, 3.5f, 0)), 0, 0.05f);
    Destroy(fixed);
    Step(30);
    EXPECT_LT(cargo->transform()->position().y, 2.5f);
}

TEST_F(JointTest, ConnectingABodyCapturesTheRestPoseAgain) {
    GameObject* hook = Box("Hook", {0, 6, 0}, {1, 1, 1}, 1);
    hook->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* cargo = Box("Cargo", {0, 3, 0}, {1, 1, 1}, 1);
    auto* joint = cargo->AddComponent<ConfigurableJoint>();
    joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    Step(20);
    // With no connected body the joint locks the cargo to the world, so it hangs still in the air.
    EXPECT_NEAR(cargo->transform()->position().y, 3, 0.01f);
    // Connected before the hook moves, so the captured offset is 6 - 3 = 3. With the hook at 8 the
    // cargo then belongs at 5; connecting after the move would have left it at 3.
    joint->SetConnectedBody(hook->GetComponent<Rigidbody>());
    hook->transform()->SetPosition({0, 8, 0});
    Step(30);
    EXPECT_NEAR(cargo->transform()->position().y, 5, 0.05f);
}

TEST_F(JointTest, CharacterJointProjectionPullsTheLimbBack) {
    GameObject* shoulder = Box("Shoulder", {0, 5, 0}, {1, 1, 1}, 1);
    shoulder->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = Box("Arm", {0, 3.5f, 0}, {0.5f, 2, 0.5f}, 50);
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->anchor = {0, 1, 0};
    // The arm's top, 1 above its centre at 3.5, is tied to the shoulder's body at y = 4.5.
    joint->SetConnectedBody(shoulder->GetComponent<Rigidbody>());
    joint->enableProjection = true;
    joint->projectionDistance = 0.02f;
    // One solver pass leaves most of a violent pull uncorrected; projection takes up the rest.
    PhysicsWorld::Get().SetSolverIterations(1);
    Step(5);
    // An impulse is divided by the mass: 1e6 / 50 gives the arm 20000 m/s downwards in a single
    // step.
    arm->GetComponent<Rigidbody>()->AddForce({0, -1e6f, 0}, ForceMode::Impulse);
    Step();
    // The shoulder can't move, so the distance from the anchor's starting place is the gap in the
    // joint. It may exceed the projection distance of 0.02 only slightly.
    glm::vec3 drift = arm->transform()->TransformPoint(joint->anchor) - glm::vec3(0, 4.5f, 0);
    EXPECT_LT(glm::length(drift), 0.03f);
}

} // namespace
