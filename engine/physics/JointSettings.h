#pragma once

#include "engine/physics/JointDrive.h"
#include "engine/physics/JointModes.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a joint asks of the solver, in the joint's own frame (X the primary axis): which axes are
// free, where the limits are and how the drives pull. Joint components fill it before every step; the
// solver takes it in only when it differs from what it has.
struct JointSettings {
    std::array<ConfigurableJointMotion, 3> linearMotion{
        ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked};
    std::array<ConfigurableJointMotion, 3> angularMotion{
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    float linearLimit = 0;    // metres from the rest position, per limited axis
    float lowTwistLimit = 0;  // radians about X
    float highTwistLimit = 0; // radians about X
    float swingYLimit = 0;    // radians either way about Y
    float swingZLimit = 0;    // radians either way about Z
    JointDrive xDrive;
    JointDrive yzDrive;
    JointDrive slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XAndYZ;
    // As authored: it may be non-unit and is normalised only when the drive uses it.
    glm::quat targetRotation{1, 0, 0, 0};
};

} // namespace engine
