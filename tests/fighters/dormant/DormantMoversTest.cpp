/*
 * Runs the role mover and the circling camera on bare objects, without a fighter template. The
 * mover reads a direction from the role's input and writes the body's velocity, but only while its
 * canMove flag is set and it is not dead. The camera case checks the turn after growing numbers of
 * frames.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/ragdoll/dormant/CameraMovement.h"
#include "fighters/ragdoll/dormant/RoleMove.h"

#include <vector>

using namespace Zor;

namespace {

using DormantMoversTest = FighterFixture;

TEST_F(DormantMoversTest, RoleMoveHoldsTheBodyStillUntilItMayMove) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Without gravity the checked velocity comes from the mover alone.
    body->SetUseGravity(false);
    object->AddComponent<engine::BoxCollider>();
    auto* input = object->AddComponent<RoleInput>();
    auto* role = object->AddComponent<Role>();
    // The role carries the references to body and input; the mover itself is given neither.
    role->rigid = body;
    role->rInput = input;
    auto* move = object->AddComponent<RoleMove>();
    // A direction from outside, as the AI writes it, taken by the input's step.
    input->SetOuterInput(0.6f, 0.8f);
    input->OnUpdate();

    // A velocity from elsewhere must be cancelled while the mover is held, even with a direction
    // waiting.
    body->SetVelocity({3, 0, 1});
    Step(3);
    EXPECT_FALSE(move->canMove) << "a mover starts held";
    EXPECT_FALSE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(0), "held with move input");

    move->canMove = true;
    Step();
    EXPECT_TRUE(move->isMoving);
    // Input x walks along world +Z and input y along world -X. As (0.6, 0.8) has length 1, the
    // body moves at exactly the mover's speed.
    ExpectNear(body->velocity(), glm::vec3(-0.8f, 0, 0.6f) * move->speed, "walking");

    move->OnDead();
    Step();
    EXPECT_FALSE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(0), "dead");
}

TEST_F(DormantMoversTest, CameraMovementCirclesTheOriginAtSeventyFiveDegreesASecond) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({10, 4, 0});
    camera->AddComponent<CameraMovement>();
    struct Case {
        int frames;
        // Degrees turned since the start.
        float degrees;
    };
    int stepped = 0;
    for (const Case& c : {Case{1, 1.5f}, Case{10, 15}, Case{60, 90}}) {
        Step(c.frames - stepped);
        stepped = c.frames;
        const glm::quat turn = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        ExpectNear(camera->transform()->position(), turn * glm::vec3(10, 4, 0), std::to_string(c.frames));
        ExpectSameRotation(camera->transform()->rotation(), turn, std::to_string(c.frames));
    }
}

} // namespace
