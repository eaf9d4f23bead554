#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/JointModes.h"
#include "engine/physics/SoftJointLimit.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

// A joint whose six axes are each locked, limited or free, with angular drives that pull body A's
// rotation toward targetRotation relative to the rest pose (identity holds the rest pose; a target
// rotation q drives the joint frame to the inverse of q, as in the common component-engine model).
// Every field applies from the next step.
class ConfigurableJoint final : public Joint {
public:
    glm::vec3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XAndYZ;
    // Kept as set, normalised only when the drive reads it.
    glm::quat targetRotation{1, 0, 0, 0};
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    // The axes (read at capture) are in world space instead of the object's.
    bool configuredInWorldSpace = false;

    void Fields(FieldVisitor& v) override;

protected:
    void Describe(JointSettings& settings) const override;
    glm::vec3 SecondaryAxis() const override { return secondaryAxis; }
    bool ConfiguredInWorldSpace() const override { return configuredInWorldSpace; }
    float ProjectionDistance() const override;
};

} // namespace engine
