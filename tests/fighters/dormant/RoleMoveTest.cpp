/*
 * Follows one role mover through its three states, held, walking and dead, by reading the body's
 * velocity after each step. The input direction is set once and stays the same, so each change
 * comes from canMove or from the death call.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/ragdoll/dormant/RoleMove.h"

using namespace Zor;

namespace {

using RoleMoveTest = FighterFixture;

TEST_F(RoleMoveTest, TheBodyIsHeldStillUntilItMayMove) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::BoxCollider>();
    auto* input = object->AddComponent<RoleInput>();
    auto* role = object->AddComponent<Role>();
    role->rigid = body;
    role->rInput = input;
    auto* move = object->AddComponent<RoleMove>();
    // A direction from outside, as the AI writes it, taken by the input's step.
    input->SetOuterInput(0.6f, 0.8f);
    // The outer direction has to be taken in here before the mover can read it.
    input->OnUpdate();

    body->SetVelocity({3, 0, 1});
    Step(3);
    EXPECT_FALSE(move->canMove) << "a mover starts held";
    EXPECT_FALSE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(0), "held with move input");

    move->canMove = true;
    Step();
    EXPECT_TRUE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(-0.8f, 0, 0.6f) * move->speed, "walking");

    // canMove is still true at this point, so death alone must stop the body.
    move->OnDead();
    Step();
    EXPECT_FALSE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(0), "dead");
}

} // namespace
