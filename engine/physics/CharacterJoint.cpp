/*
 * Expresses a limb joint in the general joint settings: the anchor is locked on all three linear
 * axes, and all three rotations are limited.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/JointSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <glm/trigonometric.hpp>

ENGINE_REGISTER_COMPONENT(engine::CharacterJoint)

namespace engine {

void CharacterJoint::Fields(FieldVisitor& v) {
    Joint::Fields(v);
    v("swingAxis", swingAxis);
    v("lowTwistLimit", lowTwistLimit);
    v("highTwistLimit", highTwistLimit);
    v("swing1Limit", swing1Limit);
    v("swing2Limit", swing2Limit);
    v("enableProjection", enableProjection);
    v("projectionDistance", projectionDistance);
}

// Limits are authored in degrees and handed on in radians, so a twist of -20 to 70 becomes about
// -0.35 to 1.22. Projection travels separately, through ProjectionDistance.
void CharacterJoint::Describe(JointSettings& settings) const {
    settings.linearMotion.fill(ConfigurableJointMotion::Locked);
    settings.angularMotion.fill(ConfigurableJointMotion::Limited);
    settings.lowTwistLimit = glm::radians(lowTwistLimit.limit);
    settings.highTwistLimit = glm::radians(highTwistLimit.limit);
    settings.swingYLimit = glm::radians(swing1Limit.limit);
    settings.swingZLimit = glm::radians(swing2Limit.limit);
}

} // namespace engine
