/*
 * Locks all six axes, so the solver gets only hard rows holding the rest pose; limits and drives
 * go unused.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/JointSettings.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::FixedJoint)

namespace engine {

void FixedJoint::Describe(JointSettings& settings) const {
    settings.linearMotion.fill(ConfigurableJointMotion::Locked);
    settings.angularMotion.fill(ConfigurableJointMotion::Locked);
}

} // namespace engine
