#pragma once

#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class ConfigurableJoint;
} // namespace engine

namespace Zor {

// Turns a wanted rotation into a configurable joint's target rotation.
class CfgJointExtension {
public:
    CfgJointExtension() = delete;

    // Local space: inverse(targetRotation) x startRotation; world space: startRotation x
    // inverse(targetRotation). The joint is not consulted.
    static glm::quat GetTargetRotation(const engine::ConfigurableJoint* joint,
                                       const glm::quat& targetRotation, const glm::quat& startRotation,
                                       engine::Space space);
    // Refuse, with an error line, a joint configured in the other space; the target stays as it is.
    static void SetTargetRotationLocal(const engine::ConfigurableJoint* joint,
                                       const glm::quat& targetLocalRotation,
                                       const glm::quat& startLocalRotation);
    static void SetTargetRotation(const engine::ConfigurableJoint* joint,
                                  const glm::quat& targetWorldRotation, const glm::quat& startWorldRotation);
};

} // namespace Zor
