/*
 * Works out a joint target from a wanted and a starting rotation, and reports joints configured in
 * a space other than the one the called method serves. The computation returns its result without
 * touching a joint, so assigning it is up to the caller.
 */
#include "fighters/ragdoll/CfgJointExtension.h"

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"

namespace Zor {

glm::quat CfgJointExtension::GetTargetRotation(const engine::ConfigurableJoint*,
                                               const glm::quat& targetRotation,
                                               const glm::quat& startRotation, engine::Space space) {
    // The factor order decides whose axes the difference is expressed in. Equal rotations give the
    // identity in both branches, and about one shared axis the order makes no difference: start 30
    // degrees and target 50 degrees give -20.
    return space == engine::Space::Self ? glm::inverse(targetRotation) * startRotation
                                        : startRotation * glm::inverse(targetRotation);
}

void CfgJointExtension::SetTargetRotationLocal(const engine::ConfigurableJoint* joint, const glm::quat&,
                                               const glm::quat&) {
    // A null joint passes without an error line.
    if (joint && joint->configuredInWorldSpace) {
        engine::Log::Error(
            "SetTargetRotationLocal should not be used with joints that are configured in world "
            "space. For world space joints, use SetTargetRotation.");
    }
}

void CfgJointExtension::SetTargetRotation(const engine::ConfigurableJoint* joint, const glm::quat&,
                                          const glm::quat&) {
    if (joint && !joint->configuredInWorldSpace) {
        engine::Log::Error(
            "SetTargetRotation must be used with joints that are configured in world space. For "
            "local space joints, use SetTargetRotationLocal.");
    }
}

} // namespace Zor
