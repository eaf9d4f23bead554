#pragma once

#include "engine/physics/JointDrive.h"
#include "engine/physics/JointModes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Zor {

// The snapshot of a bone's joint, body and pose taken at set-up, which its part restores on request.
struct DefaultJointsConfig {
    // The joint's target rotation at set-up: the default pose.
    glm::quat targetRotation{1, 0, 0, 0};
    // The angular X and YZ drives to restore; damping and undamping replace them.
    engine::JointDrive angularXDriveSpring;
    engine::JointDrive angularYZDriveSpring;
    // The joint's slerp drive and rotation drive mode at set-up.
    engine::JointDrive slerpDriveSpring;
    engine::RotationDriveMode rotationDriveMode = engine::RotationDriveMode::XAndYZ;
    // The rigid body's mass at set-up.
    float initMass = 0;
    // The damped drives: the set-up springs and maximum forces with position damper 50.
    engine::JointDrive damperXDrive;
    engine::JointDrive damperYZDrive;
    // The joint's drives at set-up, never changed.
    engine::JointDrive defaultXAngularDrive;
    engine::JointDrive defaultYZAngularDrive;
    // The bone's world position minus the root bone's, at set-up (only for a bone of a character).
    glm::vec3 defaultPosRootOffset{0};
    // The bone's world rotation at set-up (same condition).
    glm::quat defaultRotation{1, 0, 0, 0};
    // The bone object's physics layer at set-up.
    int defaultLayer = 0;
    // The joint's projection mode and distance at set-up.
    engine::JointProjectionMode projectionMode = engine::JointProjectionMode::None;
    float projectionDistance = 0;
    // The joint's linear motion settings at set-up.
    engine::ConfigurableJointMotion xMotion = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion yMotion = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion zMotion = engine::ConfigurableJointMotion::Free;
};

} // namespace Zor
