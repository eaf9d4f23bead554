/*
 * Checks that a ragdoll bone records its joint, body and collider settings and can bring them
 * back, that wanted rotations turn into joint targets correctly, and that a follower holds its
 * offset from a target. The bone tests start from a fighter assembled in code, whose controller
 * prepares the bones during Init; they then disturb a live joint or call a part method and compare
 * the result with the known starting values. The follower tests build their pair from JSON, move
 * the target and step the engine before they read the follower's position.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/ragdoll/CfgJointExtension.h"
#include "fighters/ragdoll/PhysicsFixedJoint.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serial/ObjectTree.h"
#include "tests/engine/core/LogCapture.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

using namespace Zor;

namespace {

// The values are spring, damper and maximum force, in that order. The tests repeat the damped
// forms as literals, such as {100, 50, 1000}, so a change here has to be carried over there.
constexpr engine::JointDrive kXDrive{100, 5, 1000};
constexpr engine::JointDrive kYZDrive{200, 6, 2000};
constexpr engine::JointDrive kSlerpDrive{300, 7, 3000};

// Compares field by field with non-fatal checks, so one call reports every field that differs; the
// text in what tells which drive or stage failed.
void ExpectDrive(const engine::JointDrive& actual, const engine::JointDrive& expected,
                 const std::string& what) {
    EXPECT_FLOAT_EQ(actual.positionSpring, expected.positionSpring) << what;
    EXPECT_FLOAT_EQ(actual.positionDamper, expected.positionDamper) << what;
    EXPECT_FLOAT_EQ(actual.maximumForce, expected.maximumForce) << what;
}

// A character of three hand-made bones: a box root, a sphere body and a capsule head, each with a
// joint whose X, YZ and slerp drives differ, so a restored drive shows where it came from.
class APRPartHolderTest : public FighterFixture {
protected:
    // Runs anew for each test, so a drive or motion changed in one test doesn't reach the next.
    void SetUp() override {
        FighterFixture::SetUp();
        engine::GameObject* fighter = engine::GameObject::Create("Fighter");
        role = fighter->AddComponent<Role>();
        role->SetEnabled(false);
        apr = fighter->AddComponent<APRController>();
        role->apr = apr;
        engine::GameObject* rootBone = Bone("Root", fighter->transform(), {0, 3, 0});
        rootBone->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 0.6f});
        engine::GameObject* body = Bone("Body", rootBone->transform(), {0, 1, 0});
        body->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        engine::GameObject* head = Bone("Head", body->transform(), {0, 1, 0});
        head->AddComponent<engine::CapsuleCollider>();
        apr->Root = rootBone;
        apr->Body = body;
        apr->Head = head;
        role->rCurPosRoot = rootBone->transform();
        // Init comes last because the parts are read through the controller afterwards, and the
        // recorded values include the colliders, which are added only after Bone has returned.
        apr->Init(role);
    }

    // Builds one bone with non-default joint settings, so a value that was never recorded or
    // restored stands out. The collider is left to the caller, since its shape differs from bone
    // to bone.
    static engine::GameObject* Bone(const char* name, engine::Transform* parent, const glm::vec3& local) {
        engine::GameObject* bone = engine::GameObject::Create(name, parent);
        bone->SetLayer(engine::LayerMask::NameToLayer(Const::RoleLayerMask));
        bone->transform()->SetLocalPosition(local);
        // Scales multiply down the chain: a child placed 1 above the root bone is 1 * 2 = 2 away
        // in world space, and one placed 1 above the body is 1 * 2 * 2 = 4 away.
        bone->transform()->SetLocalScale({1, 2, 1});
        auto* body = bone->AddComponent<engine::Rigidbody>();
        body->SetMass(4);
        body->SetUseGravity(false);
        auto* joint = bone->AddComponent<engine::ConfigurableJoint>();
        joint->angularXDrive = kXDrive;
        joint->angularYZDrive = kYZDrive;
        joint->slerpDrive = kSlerpDrive;
        joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
        joint->targetRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
        joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;
        joint->projectionDistance = 0.25f;
        joint->xMotion = engine::ConfigurableJointMotion::Locked;
        joint->yMotion = engine::ConfigurableJointMotion::Limited;
        bone->AddComponent<APRPartHolder>();
        return bone;
    }
    APRPartHolder* Part(int index) const { return apr->GetBodyPart(index); }

    // Both point at components of the Fighter object made in SetUp; the fixture doesn't delete
    // them.
    Role* role = nullptr;
    APRController* apr = nullptr;
};

TEST_F(APRPartHolderTest, SetUpSnapshotsTheJointBodyAndColliderOfEachBone) {
    const APRPartHolder* body = Part(Const::BodyIdx);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->self(), role);
    EXPECT_EQ(body->partIdx, Const::BodyIdx);
    EXPECT_FLOAT_EQ(body->defaultConfig.initMass, 4);
    EXPECT_EQ(body->defaultConfig.defaultLayer, engine::LayerMask::NameToLayer(Const::RoleLayerMask));
    // This is the bone's local scale. Its world scale would be (1, 4, 1), because the root's y
    // scale of 2 applies as well.
    EXPECT_EQ(body->initScale, glm::vec3(1, 2, 1));
    // Damping replaces the damper and keeps spring and force. The dampers 5 and 6 both become 50,
    // so it is a set value and not a multiple, which would give 50 and 60.
    ExpectDrive(body->defaultConfig.damperXDrive, {100, 50, 1000}, "damped X");
    ExpectDrive(body->defaultConfig.damperYZDrive, {200, 50, 2000}, "damped YZ");
    // The root is at y 3 and the body at 3 + 1 * 2 = 5, so the offset is 2 in world units, not the
    // local 1.
    EXPECT_EQ(body->defaultConfig.defaultPosRootOffset, glm::vec3(0, 2, 0)) << "the root's scale doubles y";
    EXPECT_EQ(body->defaultConfig.xMotion, engine::ConfigurableJointMotion::Locked);
    EXPECT_FLOAT_EQ(body->defaultConfig.projectionDistance, 0.25f);

    EXPECT_NE(Part(Const::RootIdx)->boxCol, nullptr);
    EXPECT_EQ(Part(Const::RootIdx)->initBoxColScale, glm::vec3(1, 0.5f, 0.6f));
    EXPECT_EQ(Part(Const::RootIdx)->sphereCol, nullptr);
    EXPECT_NE(body->sphereCol, nullptr);
    EXPECT_FLOAT_EQ(body->initSphereColRadius, 0.4f);

    // The general collider reference is filled for any shape here, while the box and sphere
    // references stay null and their recorded sizes stay zero.
    const APRPartHolder* head = Part(Const::HeadIdx);
    EXPECT_NE(head->col, nullptr);
    EXPECT_EQ(head->boxCol, nullptr) << "a capsule is neither box nor sphere";
    EXPECT_EQ(head->sphereCol, nullptr);
    EXPECT_EQ(head->initBoxColScale, glm::vec3(0));
    EXPECT_FLOAT_EQ(head->initSphereColRadius, 0);
}

// SetDamperAngularJoint changes both the live joint and the drives that ResetJoint copies back. A
// reset therefore returns to the drive recorded last, and SetDefaultAngularJoint has to come first
// to get the original one.
TEST_F(APRPartHolderTest, DampingAndUndampingRoundTripThroughTheRecordedDrives) {
    APRPartHolder* body = Part(Const::BodyIdx);
    body->SetDamperAngularJoint();
    ExpectDrive(body->joint->angularXDrive, {100, 50, 1000}, "damped");
    body->SetDefaultAngularJoint();
    body->ResetJoint();
    ExpectDrive(body->joint->angularXDrive, kXDrive, "undamped, then reset");
    ExpectDrive(body->joint->angularYZDrive, kYZDrive, "undamped, then reset");

    body->SetDamperAngularJoint();
    // Clearing the live drive proves that the following reset writes it again, instead of the
    // damped value simply having stayed in place.
    body->joint->angularXDrive = {};
    body->ResetJoint();
    ExpectDrive(body->joint->angularXDrive, {100, 50, 1000}, "a reset restores the recorded, damped drive");
    ExpectDrive(body->joint->angularYZDrive, {200, 50, 2000}, "a reset restores the recorded, damped drive");
}

// Root and body get the same treatment, so the one expected difference is the target rotation: the
// root keeps the turn of 1 radian about y, while the body goes back to the 0.3 about z set in
// Bone.
TEST_F(APRPartHolderTest, AResetRestoresThePoseExceptTheRootsFacing) {
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    for (int index : {Const::RootIdx, Const::BodyIdx}) {
        APRPartHolder* part = Part(index);
        part->joint->targetRotation = turned;
        part->joint->slerpDrive = {};
        part->joint->rotationDriveMode = engine::RotationDriveMode::XAndYZ;
        part->ResetAllToDefault();
        ExpectDrive(part->joint->slerpDrive, kSlerpDrive, "slerp");
        EXPECT_EQ(part->joint->rotationDriveMode, engine::RotationDriveMode::Slerp);
    }
    ExpectSameRotation(Part(Const::RootIdx)->joint->targetRotation, turned, "the root keeps its facing");
    ExpectSameRotation(Part(Const::BodyIdx)->joint->targetRotation, glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
}

TEST_F(APRPartHolderTest, ProjectionAndLinearMotionGoBackToTheSnapshot) {
    APRPartHolder* rootPart = Part(Const::RootIdx);
    engine::ConfigurableJoint* joint = rootPart->joint;
    joint->projectionMode = engine::JointProjectionMode::None;
    joint->projectionDistance = 3;
    // Bone sets xMotion and yMotion to something other than Free, so those two have to change
    // back.
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Free;
    rootPart->ResetFromFixedProjection();
    EXPECT_EQ(joint->projectionMode, engine::JointProjectionMode::PositionAndRotation);
    EXPECT_FLOAT_EQ(joint->projectionDistance, 0.25f);
    EXPECT_EQ(joint->xMotion, engine::ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->yMotion, engine::ConfigurableJointMotion::Limited);
    EXPECT_EQ(joint->zMotion, engine::ConfigurableJointMotion::Free);
}

TEST_F(APRPartHolderTest, ABoneOutsideAnyCharacterOrWithoutAJointIsSafe) {
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    // Placed away from the origin so that an offset measured from the world origin would show up
    // as (5, 5, 5) instead of zero.
    loose->transform()->SetPosition({5, 5, 5});
    auto* part = loose->AddComponent<APRPartHolder>();
    part->Init(Const::BodyIdx);
    EXPECT_EQ(part->self(), nullptr);
    EXPECT_EQ(part->joint, nullptr);
    EXPECT_EQ(part->defaultConfig.defaultPosRootOffset, glm::vec3(0)) << "no character, no offset";
    // These calls have no expectations of their own: the test passes if they return with no joint,
    // no character, null colliders and an empty collision.
    part->SetDamperAngularJoint();
    part->SetDefaultAngularJoint();
    part->ResetJoint();
    part->ResetFromFixedProjection();
    part->OnTriggerEnter(nullptr);
    part->OnTriggerExit(nullptr);
    part->OnCollisionEnter(engine::Collision{});
}

// Quaternion products depend on order, and the two rotations have different axes, so swapping the
// Self and World formulas would fail. When want equals start, both give the identity. The null
// joint shows that the result comes from the rotations and the space alone.
TEST_F(APRPartHolderTest, AJointTargetIsTheInverseOfTheWantedRotationAgainstTheStart) {
    const glm::quat want = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0)));
    const glm::quat start = glm::angleAxis(-0.4f, glm::vec3(0, 0, 1));
    ExpectSameRotation(CfgJointExtension::GetTargetRotation(nullptr, want, start, engine::Space::Self),
                       glm::inverse(want) * start);
    ExpectSameRotation(CfgJointExtension::GetTargetRotation(nullptr, want, start, engine::Space::World),
                       start * glm::inverse(want));
}

TEST_F(APRPartHolderTest, SettingATargetInTheWrongSpaceIsRefusedWithAnErrorLine) {
    engine::ConfigurableJoint* joint = Part(Const::BodyIdx)->joint;
    const glm::quat before = joint->targetRotation;
    const glm::quat want = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    const std::string localError =
        "error: SetTargetRotationLocal should not be used with joints that are "
        "configured in world space. For world space joints, use SetTargetRotation.";
    const std::string worldError = "error: SetTargetRotation must be used with joints that are configured in "
                                   "world space. For local space joints, use SetTargetRotationLocal.";
    {
        // A fresh capture in each block keeps its count separate. Both setters are called but one
        // line is expected, so the call that matches the joint's space must log nothing.
        LogCapture log;
        CfgJointExtension::SetTargetRotation(joint, want, glm::quat(1, 0, 0, 0));
        CfgJointExtension::SetTargetRotationLocal(joint, want, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], worldError);
    }
    // Switching the space swaps which of the two setters is the mismatched one.
    joint->configuredInWorldSpace = true;
    {
        LogCapture log;
        CfgJointExtension::SetTargetRotationLocal(joint, want, glm::quat(1, 0, 0, 0));
        CfgJointExtension::SetTargetRotation(joint, want, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], localError);
    }
    // Compared after all four calls, including the two that log nothing.
    ExpectSameRotation(joint->targetRotation, before, "the target is left as it was");
}

class PhysicsFixedJointTest : public FighterFixture {
protected:
    // A target and a weightless follower 2 above it, built as a template would build them.
    void BuildPair(bool withTarget) {
        nlohmann::json follower = {{"name", "Follower"},
                                   {"position", {1, 2, 0}},
                                   {"components",
                                    {{{"type", "Rigidbody"}, {"useGravity", false}},
                                     {{"type", "PhysicsFixedJoint"}, {"lockPos", true}}}}};
        if (withTarget) {
            // Index 1 is the PhysicsFixedJoint entry, so the order of the components above
            // matters. The reference names the other object of the same scene.
            follower["components"][1]["fixedJoint"] = {{"ref", "Target"}};
        }
        const nlohmann::json scene = {{"objects", {{{"name", "Target"}, {"position", {1, 0, 0}}}, follower}}};
        ASSERT_TRUE(engine::ObjectTree::BuildScene(scene, engine::Runtime::Get().activeScene(), "pair"));
        target = engine::GameObject::Find("Target");
        joint = engine::GameObject::Find("Follower")->GetComponent<PhysicsFixedJoint>();
        ASSERT_NE(joint, nullptr);
    }
    glm::vec3 FollowerPosition() const { return joint->transform()->position(); }

    engine::GameObject* target = nullptr;
    PhysicsFixedJoint* joint = nullptr;
};

TEST_F(PhysicsFixedJointTest, ALockedFollowerKeepsItsOffsetFromTheTarget) {
    BuildPair(true);
    EXPECT_EQ(joint->offset, glm::vec3(0, 2, 0)) << "measured when it was made";
    EXPECT_NE(joint->rigid.get(), nullptr);
    joint->SetLock(true);
    EXPECT_TRUE(joint->rigid->isKinematic());
    target->transform()->SetPosition({5, 1, 0});
    // The locked follower moves on the step: the target at (5, 1, 0) plus the offset (0, 2, 0)
    // gives (5, 3, 0).
    Step();
    EXPECT_EQ(FollowerPosition(), glm::vec3(5, 3, 0));

    joint->SetLock(false);
    EXPECT_FALSE(joint->rigid->isKinematic());
    // If it still followed, the follower would end up at (-5, 2, 0).
    target->transform()->SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(FollowerPosition(), glm::vec3(5, 3, 0)) << "unlocked, it stays where it was";

    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform()->SetPosition({5, 0, 0});
    joint->SetTargetJoint(other);
    // A new target makes the offset be measured again from where the follower is now: (5, 3, 0) -
    // (5, 0, 0) = (0, 3, 0).
    EXPECT_EQ(joint->offset, glm::vec3(0, 3, 0));
    joint->SetTargetJoint(nullptr);
    EXPECT_EQ(joint->fixedJoint.get(), other) << "no target is no change";
}

TEST_F(PhysicsFixedJointTest, WithoutATargetItDoesNothingLockedOrNot) {
    BuildPair(false);
    EXPECT_EQ(joint->offset, glm::vec3(0));
    // Covers the follower both locked and released. The template turns gravity off, so a released
    // follower has no reason to fall from (1, 2, 0).
    for (bool lock : {true, false}) {
        joint->SetLock(lock);
        Step(3);
        EXPECT_EQ(FollowerPosition(), glm::vec3(1, 2, 0)) << "locked " << lock;
    }
}

} // namespace
