/*
 * Eases a camera rig toward a target position and rotation, in its parent's space or, while
 * detached, in the world's. The setters store targets and rates, and LateUpdate does the moving.
 * Awake must run first, since BackToInit relies on the pose and parent it records.
 */
#include "game/cameras/MainCamera.h"

#include "data/static/SDConstant.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/glm.hpp>

namespace Zor {

void MainCamera::Fields(engine::FieldVisitor& visitor) {
    visitor("moveRate", moveRate);
    visitor("rotationRate", rotationRate);
    visitor("anim", anim);
}

void MainCamera::Awake() {
    engine::Transform* self = transform();
    initialPosition_ = self->localPosition();
    initialRotation = self->localRotation();
    // The pull-back offsets the local target, so the forward is taken in the same (the parent's) frame;
    // under a turned character the world forward would pull the rig sideways or toward the character.
    initForward_ = initialRotation * glm::vec3(0, 0, 1);
    initParent = self->parent();
    // Starting with the target at the current pose keeps the rig still until another part sets
    // one.
    targetPosition = initialPosition_;
    targetRotation = initialRotation;
}

void MainCamera::LateUpdate() {
    engine::Transform* self = transform();
    if (outParent) {
        // Each frame covers a fixed fraction of what is left: at rate 0.2, a gap of 10 units
        // becomes 8, then 6.4.
        self->SetPositionAndRotation(glm::mix(self->position(), targetPosition, moveRate),
                                     glm::slerp(self->rotation(), targetRotation, rotationRate));
    } else {
        self->SetLocalPositionAndRotation(glm::mix(self->localPosition(), targetPosition, moveRate),
                                          glm::slerp(self->localRotation(), targetRotation, rotationRate));
    }
}

void MainCamera::SetTargetPos(const glm::vec3& position, float rate, bool isOutside) {
    moveRate = rate;
    targetPosition = position;
    outParent = isOutside;
    if (isOutside) {
        transform()->SetParent(nullptr, true);
    }
}

void MainCamera::SetTargetRotation(const glm::quat& rotation, float rate) {
    // The value is not converted between spaces: LateUpdate reads it as a world rotation while
    // detached and as a local one otherwise.
    targetRotation = rotation;
    rotationRate = rate;
}

void MainCamera::SetPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
}

void MainCamera::BackToInit(float rate) {
    if (rate > 0) {
        moveRate = rate;
    }
    targetPosition = initialPosition_;
    targetRotation = initialRotation;
    // The stored pose is local to the initial parent, so the flag and the parent change together.
    if (outParent) {
        outParent = false;
        transform()->SetParent(initParent.get(), true);
    }
}

float MainCamera::StartBigMoveAnim() {
    if (!anim) {
        engine::Log::Error("MainCamera " + gameObject()->name + ": no camera animation for \"BigMove\"");
        return 0;
    }
    anim->Play("BigMove");
    const float slowTime = StaticData::SDConstant::GetFloat("BigMoveSlowTime").value_or(0.0f);
    // The constant is divided by the playing speed: 2 seconds at speed 0.5 last 4. A stopped
    // animator gives 0 instead of a division by zero.
    return anim->speed != 0 ? slowTime / anim->speed : 0.0f;
}

void MainCamera::RestBigMoveAnim() {
    if (!anim) {
        return;
    }
    anim->speed = 1;
    anim->Play("Default");
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::MainCamera)
