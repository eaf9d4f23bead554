#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

namespace Zor {

// Holds its object at a fixed offset from a target object while locked.
class PhysicsFixedJoint : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void FixedUpdate() override;

    // Locks or frees the object; its body (when it has one) is kinematic exactly while locked.
    void SetLock(bool lock);
    // A new target, from which the offset is measured again; null is ignored.
    void SetTargetJoint(engine::GameObject* target);

    // The object this one keeps its offset from.
    engine::Ref<engine::GameObject> fixedJoint;
    // The object's own rigid body, when it has one.
    engine::Ref<engine::Rigidbody> rigid;
    // Own position minus the target's, measured when the target is set.
    glm::vec3 offset{0};
    // The object follows the target while set.
    bool lockPos = false;

private:
    void MeasureOffset();
};

} // namespace Zor
