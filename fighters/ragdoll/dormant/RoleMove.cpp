/*
 * Drives a character's rigid body from its move input once per frame, leaving the motion itself to
 * KinematicMove. An owner must be known first, through Init or the lookup in Start, and until it
 * has a body the update changes nothing. Walking also needs canMove, which is clear by default.
 */
#include "fighters/ragdoll/dormant/RoleMove.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "fighters/rooster/KinematicMove.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

void RoleMove::Fields(engine::FieldVisitor& visitor) {
    visitor("speed", speed);
    visitor("canMove", canMove);
}

void RoleMove::Start() {
    // An owner given through Init before Start is kept, even if it sits on another object.
    if (!role) {
        Init(gameObject()->GetComponent<Role>());
    }
}

void RoleMove::Update() {
    OnUpdate();
}

void RoleMove::Init(Role* owner) {
    role = owner;
}

void RoleMove::OnUpdate() {
    Role* owner = role.get();
    engine::Rigidbody* body = owner ? owner->rigid.get() : nullptr;
    if (!body) {
        return;
    }
    if (!canMove) {
        KinematicMove::Hold(*body);
        isMoving = false;
        return;
    }
    const RoleInput* input = owner->rInput.get();
    // A character without an input component is treated as one whose input is zero.
    const bool inputZero = !input || input->IsMoveInputZero();
    isMoving = KinematicMove::Step(*body, input ? input->inputX() : 0, input ? input->inputZ() : 0, inputZero,
                                   speed, curInput);
}

void RoleMove::OnDead() {
    // The next update with a body then holds it still and clears isMoving.
    canMove = false;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleMove)
