/*
 * Holds rigid bodies to results worked out on paper: pushes, gravity, drag, time scaling, frozen
 * axes, kinematic motion, parenting and bad input. Several tests start from FreeBall, which takes
 * away gravity and angular drag so that only the effect under test changes the velocity. The
 * expected values assume that a step updates the velocity first and then moves by it. Forces and
 * poses set by a test are checked after a later step has applied them.
 */
#include "PhysicsFixture.h"

#include "../core/LogCapture.h"

#include <cmath>

using namespace engine;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // A 2 kg ball of radius 0.5 floating free, its inertia 2/5 m r² = 0.2 kg·m² about every axis.
    Rigidbody* FreeBall() {
        GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, 2);
        auto* body = ball->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        return body;
    }
};

struct ModeCase {
    ForceMode mode;
    float expectedChange; // of velocity after one 0.02 s step, for a push of 4 on a 2 kg body
    float expectedSpin;   // of angular velocity, for a twist of 4 on 0.2 kg·m²
};

TEST_F(RigidbodyTest, EachForceModeMatchesItsClosedForm) {
    // Force and Impulse are divided by the mass or inertia, the other two are not; Force and
    // Acceleration are multiplied by the step, the other two are not. So a push of 4 as Force
    // gives 4 / 2 * 0.02 = 0.04 and a twist 4 / 0.2 * 0.02 = 0.4, while as Impulse they give 2 and
    // 20.
    const ModeCase cases[] = {
        {ForceMode::Force, 4.0f / 2 * kStep, 4.0f / 0.2f * kStep},
        {ForceMode::Acceleration, 4.0f * kStep, 4.0f * kStep},
        {ForceMode::Impulse, 4.0f / 2, 4.0f / 0.2f},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode gets a fresh world; otherwise the balls of earlier rows would still be there,
        // near the place where the next one spawns.
        SetUp();
        Rigidbody* body = FreeBall();
        Step();
        // Read just before the push, so the difference below is the travel of a single step: 0.04
        // * 0.02 = 0.0008 for Force.
        glm::vec3 start = body->position();
        body->AddForce({4, 0, 0}, c.mode);
        body->AddTorque({0, 4, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedChange, 1e-4f);
        EXPECT_NEAR(body->angularVelocity().y, c.expectedSpin, 1e-3f);
        // Semi-implicit Euler: the step moves by the new velocity.
        EXPECT_NEAR(body->position().x - start.x, c.expectedChange * kStep, 1e-5f);
        // Continuous modes last one step only.
        Step();
        // For the two instant modes the same check shows that the speed they gave is kept.
        EXPECT_NEAR(body->velocity().x, c.expectedChange, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetAlsoTurns) {
    Rigidbody* body = FreeBall();
    Step();
    // The impulse acts one unit to the side of the centre of mass, so its lever arm is exactly 1.
    // The straight part is unaffected by the offset: 1 / 2 kg = 0.5.
    body->AddForceAtPosition({0, 0, 1}, body->worldCenterOfMass() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->velocity().z, 0.5f, 1e-4f);
    // torque = r × F = (1,0,0) × (0,0,1) = (0,-1,0); spin = torque / 0.2.
    EXPECT_NEAR(body->angularVelocity().y, -5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FallsAsSemiImplicitEuler) {
    Rigidbody* body = Ball("Ball", {0, 100, 0}, 0.5f, 1)->GetComponent<Rigidbody>();
    body->SetAngularDrag(0);
    const int steps = 25;
    Step(steps);
    const float g = -9.81f;
    EXPECT_NEAR(body->velocity().y, g * kStep * steps, 1e-3f);
    // After step k the speed is g * k * kStep, and each step moves by its own new speed, so the
    // drop sums 1 + 2 + ... + 25 = 325 times g * kStep². That is about 1.275, where the continuous
    // formula would give about 1.226.
    EXPECT_NEAR(body->position().y, 100 + g * kStep * kStep * steps * (steps + 1) / 2, 1e-3f);
}

TEST_F(RigidbodyTest, DragTakesItsShareEachStep) {
    Rigidbody* body = FreeBall();
    body->SetDrag(5);
    body->SetVelocity({10, 0, 0});
    Step(10);
    // Each step keeps 1 - 5 * 0.02 = 0.9 of the speed, so ten steps leave 10 * 0.9^10, about 3.49.
    // An exponential decay would give 3.68 and fail.
    EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 - 5 * kStep, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, StepFollowsFixedDeltaTimeAndTimeScale) {
    Rigidbody* body = FreeBall();
    body->SetUseGravity(true);
    Time::SetFixedDeltaTime(0.01f);
    // A frame of 0.02 holds two steps of 0.01.
    Runtime::Get().Frame(0.02f);
    EXPECT_EQ(Time::fixedStepCount(), 2);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // At half speed the same frame is worth 0.01 of game time, one more step. The count and the
    // velocity both run on from the first frame: 3 steps, 0.03 s of falling.
    Runtime::Get().Frame(0.02f);
    EXPECT_EQ(Time::fixedStepCount(), 3);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.03f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody* body = FreeBall();
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    // The push has a y part as well, to show that freezing x leaves the free axis alone.
    body->AddForce({3, 3, 0}, ForceMode::VelocityChange);
    body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Step();
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(body->velocity().y, 3, 1e-4f);
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsParentChain) {
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* middle = GameObject::Create("Middle", carrier->transform());
    GameObject* rider = Box("Rider", {0, 0, 0}, {1, 1, 1}, 1);
    rider->transform()->SetParent(middle->transform());
    auto* body = rider->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Step();
    // Only the ancestors are moved, never the rider. Its world place is the carrier's 3 along x
    // plus the middle's local 2 along y, and the body must take that up at the next step.
    carrier->transform()->SetPosition({3, 0, 0});
    middle->transform()->SetLocalPosition({0, 2, 0});
    Step();
    EXPECT_NEAR(glm::distance(body->position(), glm::vec3(3, 2, 0)), 0, 1e-5f);
    // A query sees it where it now is.
    EXPECT_TRUE(Physics::CheckSphere({3, 2, 0}, 0.1f));
    // The place it left must be empty, or the query would be seeing a stale shape.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(RigidbodyTest, KinematicMovePushesDynamicBodies) {
    Floor();
    Rigidbody* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
    Step(5);
    for (int i = 1; i <= 50; ++i) {
        // 0.05 per step is 2.5 units a second, and after 50 steps the pusher stands at -2 + 2.5 =
        // 0.5.
        pusher->MovePosition({-2 + 0.05f * i, 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    // The pusher's front face ends at x = 1, so a crate pushed squarely has its centre at 1.5 or
    // beyond; the limit leaves room for some overlap or tilt.
    EXPECT_GT(crate->position().x, 1.2f);
}

TEST_F(RigidbodyTest, DynamicBodyKeepsItsWorldPoseUnderAMovingParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Ball("Child", {0, 5, 0}, 0.5f, 1);
    child->transform()->SetParent(parent->transform());
    auto* body = child->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step();
    // A dynamic body is not carried along by its parent: the child's transform has to be written
    // back to the old world place, although its parent is now 10 away.
    parent->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(glm::distance(child->transform()->position(), glm::vec3(0, 5, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(body->position(), glm::vec3(0, 5, 0)), 0, 1e-4f);
    // Moving the body's own transform teleports it.
    child->transform()->SetPosition({1, 5, 0});
    Step();
    EXPECT_NEAR(glm::distance(body->position(), glm::vec3(1, 5, 0)), 0, 1e-4f);
}

TEST_F(RigidbodyTest, BadValuesAreRejectedWithAnError) {
    // Created before the bad calls so that it catches the errors they log.
    LogCapture log;
    Floor();
    Rigidbody* body = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
    Step();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    body->AddForce({nan, 0, 0});
    body->AddForce({0, inf, 0}, ForceMode::Impulse);
    body->AddTorque({0, 0, nan});
    body->SetVelocity({inf, 0, 0});
    body->SetPosition({nan, 0, 0});
    body->MovePosition({0, inf, 0});
    body->SetMass(nan);
    // The last bad value comes in through the transform instead of the body, a separate way for a
    // pose to reach the simulation.
    body->transform()->SetPosition({inf, 0, 0});
    // Several steps give any bad value that slipped in time to show up in the pose.
    Step(10);
    EXPECT_TRUE(log.Contains("is not finite"));
    EXPECT_TRUE(log.Contains("mass must be positive"));
    glm::vec3 position = body->position();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    // Still resting on the floor, whose top is at 0, so the rejected calls neither moved nor
    // launched the crate.
    EXPECT_NEAR(position.y, 0.5f, 0.05f);
    EXPECT_TRUE(std::isfinite(body->transform()->position().x));
    // The mass that Box set stays in force after the rejected one.
    EXPECT_FLOAT_EQ(body->mass(), 1);
}

} // namespace
