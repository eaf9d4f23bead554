/*
 * Checks how the camera rig chases a target pose on a bare object under a turned owner, with no
 * battle around it. The tests set a target position or rotation together with a rate, run frames
 * through the runtime, and compare the pose reached. A position target is local while the rig
 * hangs from its parent and world once it is detached, so several tests move the owner to tell the
 * two apart. Each test builds its own scene in SetUp, and the runtime is reset before and after
 * it.
 */
#include "game/cameras/MainCamera.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Zor {
namespace {

// Compares per component with a tolerance of 1e-4, since positions that pass through the owner's
// half turn pick up rounding errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A rig 10 units behind and 5 above a character object that stands at (3, 0, 4), turned half round.
class MainCameraTest : public ::testing::Test {
protected:
    static constexpr glm::vec3 kInitial{0, 5, -10};
    static constexpr glm::vec3 kOwnerPos{3, 0, 4};

    // The pose is set before the component is added, because the rig records its initial pose from
    // the transform it finds. Local (0, 5, -10) turned by 180 degrees is (0, 5, 10), so the rig
    // starts at world (3, 5, 14).
    void SetUp() override {
        engine::Runtime::Reset();
        owner = engine::GameObject::Create("Owner")->transform();
        owner->SetPosition(kOwnerPos);
        owner->SetEulerAngles({0, 180, 0});
        engine::GameObject* object = engine::GameObject::Create("MainCamera", owner);
        object->transform()->SetLocalPosition(kInitial);
        object->transform()->SetLocalEulerAngles({30, 0, 0});
        rig = object->AddComponent<MainCamera>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }
    glm::vec3 Local() const { return rig->transform()->localPosition(); }
    glm::vec3 World() const { return rig->transform()->position(); }

    engine::Transform* owner = nullptr;
    MainCamera* rig = nullptr;
};

TEST_F(MainCameraTest, CreationRecordsTheInitialPoseAndItsForwardInTheParentsFrame) {
    ExpectNear(rig->initialPosition(), kInitial);
    ExpectNear(rig->targetPosition, kInitial);
    EXPECT_EQ(rig->initParent.get(), owner);
    // Looking 30 degrees down along the parent's +z, whichever way the parent is turned.
    ExpectNear(rig->initForward(), {0, -0.5f, std::sqrt(3.0f) / 2});
    EXPECT_FALSE(rig->outParent);
}

TEST_F(MainCameraTest, EachFrameCoversTheMoveRateOfTheRemainingDistance) {
    struct Case {
        float rate;
        glm::vec3 afterOne;
        glm::vec3 afterTwo;
    };
    // The target lies 8 units from the start along z. Rate 0.5 covers 4 of them in the first
    // frame, from -10 to -6, and 2 of the remaining 4 in the next, to -4. Rate 1 arrives in one
    // frame and rate 0 never moves.
    const glm::vec3 target{0, 5, -2};
    const Case cases[] = {
        {1, target, target},
        {0.5f, {0, 5, -6}, {0, 5, -4}},
        {0, kInitial, kInitial},
    };
    for (const Case& c : cases) {
        // The case before leaves the rig elsewhere, so the start is restored for the distances to
        // hold.
        rig->transform()->SetLocalPosition(kInitial);
        rig->SetTargetPos(target, c.rate, false);
        Frame();
        ExpectNear(Local(), c.afterOne, "rate " + std::to_string(c.rate) + ", one frame");
        Frame();
        ExpectNear(Local(), c.afterTwo, "rate " + std::to_string(c.rate) + ", two frames");
        EXPECT_FLOAT_EQ(rig->MoveRate(), c.rate);
    }
}

TEST_F(MainCameraTest, TheRotationTurnsTowardItsTargetAtItsOwnRate) {
    const glm::quat target = engine::Transform::Euler({0, 90, 0});
    rig->SetTargetRotation(target, 0.5f);
    Frame();
    const glm::quat expected = glm::slerp(engine::Transform::Euler({30, 0, 0}), target, 0.5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal whichever sign came out.
    EXPECT_NEAR(std::abs(glm::dot(rig->transform()->localRotation(), expected)), 1.0f, 1e-5f);
    rig->SetTargetRotation(target, 1);
    Frame();
    EXPECT_NEAR(std::abs(glm::dot(rig->transform()->localRotation(), target)), 1.0f, 1e-5f);
}

TEST_F(MainCameraTest, ALocalTargetFollowsTheParentWhileAWorldTargetStaysPut) {
    // The target equals the rig's present local position, so whatever world movement follows comes
    // from the owner alone.
    rig->SetTargetPos(kInitial, 1, false);
    owner->SetPosition({0, 0, 0});
    Frame();
    // Half round: the rig's local -z is world +z.
    ExpectNear(World(), {0, 5, 10}, "attached");

    const glm::vec3 away{20, 8, 20};
    // The true flag detaches the rig within the call, before a frame runs, and makes the target a
    // world position.
    rig->SetTargetPos(away, 1, true);
    EXPECT_EQ(rig->transform()->parent(), nullptr);
    ExpectNear(World(), {0, 5, 10}, "detaching keeps the world pose");
    owner->SetPosition({-50, 0, 0});
    Frame();
    ExpectNear(World(), away, "detached");
}

TEST_F(MainCameraTest, ClearingTheOutsideFlagDoesNotReattachTheRig) {
    rig->SetTargetPos({20, 8, 20}, 1, true);
    // The target turns local in name only: the parent stays null until BackToInit is called.
    rig->SetTargetPos({1, 1, 1}, 1, false);
    EXPECT_FALSE(rig->outParent);
    EXPECT_EQ(rig->transform()->parent(), nullptr);
}

TEST_F(MainCameraTest, BackToInitReattachesWithoutAJumpAndEasesHome) {
    rig->SetTargetPos({20, 8, 20}, 1, true);
    Frame();
    // Same target, new rate: the rig already stands there, so this only sets the 0.5 that
    // BackToInit(-1) has to keep.
    rig->SetTargetPos({20, 8, 20}, 0.5f, true);
    rig->BackToInit(-1);
    EXPECT_FALSE(rig->outParent);
    EXPECT_EQ(rig->transform()->parent(), owner);
    ExpectNear(World(), {20, 8, 20}, "re-attaching keeps the world pose");
    EXPECT_FLOAT_EQ(rig->MoveRate(), 0.5f) << "-1 keeps the rate";
    ExpectNear(rig->targetPosition, kInitial);
    // World (20, 8, 20) is local (-17, 8, -16) under the owner, so half of the way home is (-8.5,
    // 6.5, -13).
    const glm::vec3 before = Local();
    Frame();
    ExpectNear(Local(), glm::mix(before, kInitial, 0.5f), "eases back");

    rig->BackToInit(1);
    Frame();
    ExpectNear(Local(), kInitial, "rate 1 snaps in one frame");
    ExpectNear(World(), owner->TransformPoint(kInitial));
}

TEST_F(MainCameraTest, BackToInitOnAnAttachedRigOnlyResetsTheTarget) {
    rig->SetTargetPos({0, 9, -3}, 0.3f, false);
    rig->SetTargetRotation(engine::Transform::Euler({0, 45, 0}), 0.7f);
    // The rig never left its parent, so both targets go back to the initial pose while both rates
    // stay as set.
    rig->BackToInit(-1);
    EXPECT_EQ(rig->transform()->parent(), owner);
    ExpectNear(rig->targetPosition, kInitial);
    EXPECT_NEAR(std::abs(glm::dot(rig->targetRotation, rig->initialRotation)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(rig->MoveRate(), 0.3f);
    EXPECT_FLOAT_EQ(rig->rotationRate, 0.7f) << "the rotation rate is left alone";
}

TEST_F(MainCameraTest, SetPositionMovesAtOnceAndTheRigEasesBackToItsTarget) {
    rig->SetTargetPos(kInitial, 0.5f, false);
    // SetPosition takes a world position and acts without a frame, leaving the target for the next
    // frame to pull toward.
    rig->SetPosition({3, 5, 20});
    ExpectNear(World(), {3, 5, 20});
    ExpectNear(rig->targetPosition, kInitial, "the target is unchanged");
    // World (3, 5, 20) is local (0, 5, -16) under the turned owner at (3, 0, 4).
    Frame();
    // Half of the 6 units between -16 and the target's -10 is covered, which gives -13.
    ExpectNear(Local(), {0, 5, -13});
}

TEST_F(MainCameraTest, TheSuperSkillAnimationWithoutAnAnimatorLastsNothing) {
    EXPECT_FLOAT_EQ(rig->StartBigMoveAnim(), 0);
    // There is no expectation here: the call just has to get through without an animator.
    rig->RestBigMoveAnim();
}

} // namespace
} // namespace Zor
