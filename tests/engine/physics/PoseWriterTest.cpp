#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Bodies drifting at constant velocities without gravity, far enough apart never to touch, so that
// every body's transform must end each step exactly where its body is.
class PoseWriterTest : public PhysicsFixture {
protected:
    static Rigidbody* Drifter(const char* name, const glm::vec3& position, const glm::vec3& velocity,
                              const glm::vec3& spin) {
        auto* body = Ball(name, position, 0.5f, 1)->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        body->SetSleepThreshold(0);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        return body;
    }
    static void ExpectTransformsOnBodies(std::initializer_list<Rigidbody*> bodies) {
        for (Rigidbody* body : bodies) {
            SCOPED_TRACE(body->gameObject()->name);
            const Transform* t = body->transform();
            EXPECT_LT(glm::distance(t->position(), body->position()), 1e-4f);
            EXPECT_GT(std::abs(glm::dot(glm::normalize(t->rotation()), body->rotation())), 1 - 1e-6f);
        }
    }
};

TEST_F(PoseWriterTest, ChildrenFollowTheirBodiesThroughReparenting) {
    // The rider joins first, so a write order left from before a reparenting would write it before
    // its new parent.
    Rigidbody* rider = Drifter("Rider", {0, 5, 0}, {0, 1, 0}, {0.5f, 0, 0});
    Rigidbody* first = Drifter("First", {-6, 5, 0}, {1, 0, 0}, {0, 1, 0});
    Rigidbody* second = Drifter("Second", {6, 5, 0}, {0, 0, -2}, {0, 0, 2});
    Step();
    Transform* const parents[] = {first->transform(), second->transform(), nullptr, second->transform()};
    for (Transform* parent : parents) {
        SCOPED_TRACE(parent ? parent->gameObject()->name : "none");
        rider->transform()->SetParent(parent);
        for (int i = 0; i < 3; ++i) {
            Step();
            ExpectTransformsOnBodies({rider, first, second});
        }
    }
    // Under a parent, the rider still moves as its own body.
    EXPECT_NEAR(rider->position().y, 5 + 13 * kStep, 1e-3f);
}

TEST_F(PoseWriterTest, BodyUnderAScaledTurnedParentKeepsItsWorldPose) {
    struct Case {
        const char* name;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"unscaled", {1, 1, 1}},
        {"uniform", {2, 2, 2}},
        {"non-uniform", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* frame = GameObject::Create("Frame");
        frame->transform()->SetPositionAndRotation({1, 2, 3},
                                                   glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 1, 0))));
        frame->transform()->SetLocalScale(c.scale);
        Rigidbody* outer = Drifter("Outer", {0, 5, 0}, {1, 0.5f, 0}, {0, 1, 0});
        Rigidbody* inner = Drifter("Inner", {0, 6.5f, 0}, {-1, 0, 0.5f}, {1, 0, 0});
        outer->transform()->SetParent(frame->transform());
        inner->transform()->SetParent(outer->transform());
        Step(10);
        ExpectTransformsOnBodies({outer, inner});
        EXPECT_NEAR(inner->position().x, -10 * kStep, 1e-3f);
    }
}

TEST_F(PoseWriterTest, ChildKeepsItsWorldPoseUnderAKinematicBodyMovedEitherWay) {
    Rigidbody* carrier = Drifter("Carrier", {0, 5, 0}, {}, {});
    carrier->SetIsKinematic(true);
    Rigidbody* cargo = Drifter("Cargo", {0, 7, 0}, {0, 0, 1}, {});
    cargo->transform()->SetParent(carrier->transform());
    Step();
    // Moved through the body the carrier's pose is written back; moved through its transform, not.
    carrier->MovePosition({1, 5, 0});
    Step();
    ExpectTransformsOnBodies({carrier, cargo});
    for (int i = 2; i <= 4; ++i) {
        carrier->transform()->SetPosition({static_cast<float>(i), 5, 0});
        Step();
        ExpectTransformsOnBodies({carrier, cargo});
    }
}

TEST_F(PoseWriterTest, BodyAddedAboveAnotherIsWrittenFirst) {
    Rigidbody* lower = Drifter("Lower", {0, 5, 0}, {0, 0, 1}, {0, 0, 0});
    GameObject* upper = Ball("Upper", {3, 5, 0}, 0.5f);
    lower->transform()->SetParent(upper->transform());
    Step();
    // A body arriving on the parent only after the first step.
    auto* body = upper->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({-1, 0, 0});
    for (int i = 0; i < 3; ++i) {
        Step();
        ExpectTransformsOnBodies({lower, body});
    }
}

} // namespace
