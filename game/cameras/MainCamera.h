#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Zor {

// A character's camera rig: it sits under an object of the character and eases every frame toward a
// target pose (local to its parent, or in the world while detached) that other parts set.
class MainCamera : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void LateUpdate() override;

    // A local target, or a world target when isOutside detaches the rig from its parent; clearing the
    // flag does not re-attach the rig (only BackToInit does).
    void SetTargetPos(const glm::vec3& position, float moveRate, bool isOutside);
    void SetTargetRotation(const glm::quat& rotation, float rate);
    // Moves the rig to a world position at once; the target stays, so it eases back.
    void SetPosition(const glm::vec3& position);
    // Targets the initial local pose again and re-attaches a detached rig to its initial parent,
    // keeping its world pose. A rate above 0 replaces the move rate; -1 keeps it.
    void BackToInit(float moveRate);
    // Plays the super-skill camera state; returns the slow-motion length in real seconds.
    float StartBigMoveAnim();
    void RestBigMoveAnim();

    const glm::vec3& initialPosition() const { return initialPosition_; }
    const glm::vec3& initForward() const { return initForward_; }
    float MoveRate() const { return moveRate; }

    // Position the rig eases toward: local to its parent, or world while detached.
    glm::vec3 targetPosition{0.0f};
    // Rotation the rig eases toward: local, or world while detached.
    glm::quat targetRotation{1, 0, 0, 0};
    // Local rotation at creation.
    glm::quat initialRotation{1, 0, 0, 0};
    // Parent at creation, an object of the character.
    engine::Ref<engine::Transform> initParent;
    // Fraction of the remaining distance covered each frame.
    float moveRate = 0.2f;
    // Fraction of the remaining rotation covered each frame.
    float rotationRate = 0.2f;
    // The camera's animation controller with the states "BigMove" and "Default"; set on the template.
    engine::Ref<engine::Animator> anim;
    // Detached from the parent, working in world space.
    bool outParent = false;

private:
    // Local position at creation.
    glm::vec3 initialPosition_{0.0f};
    // Forward direction at creation, in the parent's frame (the world's when detached).
    glm::vec3 initForward_{0, 0, 1};
};

} // namespace Zor
