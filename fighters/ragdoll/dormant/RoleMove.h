#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace Zor {

class Role;

// Walks a character's own rigid body along its move input at a fixed speed, without the ragdoll; a
// character template may carry it in place of the ragdoll's steering.
class RoleMove : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Takes the character on its own object when nobody initialised it.
    void Start() override;
    // The walk step, every frame.
    void Update() override;

    void Init(Role* owner);
    // With canMove clear it only holds the body still; else it walks along the move input.
    void OnUpdate();
    void OnDead();

    // The character moved.
    engine::Ref<Role> role;
    // Walking speed per unit of move input.
    float speed = 5;
    // Walking in the last step.
    bool isMoving = false;
    // The last non-zero input as a world direction.
    glm::vec3 curInput{0};
    // When clear the body is held still.
    bool canMove = false;
};

} // namespace Zor
