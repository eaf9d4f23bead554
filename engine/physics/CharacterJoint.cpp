#include "engine/physics/CharacterJoint.h"

#include "engine/physics/JointSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/constants.hpp>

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

void CharacterJoint::Describe(JointSettings& settings) const {
    const float radians = glm::pi<float>() / 180;
    settings.linearMotion.fill(ConfigurableJointMotion::Locked);
    settings.angularMotion.fill(ConfigurableJointMotion::Limited);
    settings.lowTwistLimit = lowTwistLimit.limit * radians;
    settings.highTwistLimit = highTwistLimit.limit * radians;
    settings.swingYLimit = swing1Limit.limit * radians;
    settings.swingZLimit = swing2Limit.limit * radians;
}

} // namespace engine
