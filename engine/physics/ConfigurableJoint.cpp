/*
 * Maps the joint's public fields onto the settings shared by the joint types, and lists the same
 * fields for serialization. The values are copied as they stand apart from the angular limits,
 * which change from degrees to radians.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/JointSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <glm/trigonometric.hpp>

ENGINE_REGISTER_COMPONENT(engine::ConfigurableJoint)

namespace engine {

void ConfigurableJoint::Fields(FieldVisitor& v) {
    // The base class's fields are visited before this joint's own.
    Joint::Fields(v);
    v("secondaryAxis", secondaryAxis);
    v("xMotion", xMotion);
    v("yMotion", yMotion);
    v("zMotion", zMotion);
    v("angularXMotion", angularXMotion);
    v("angularYMotion", angularYMotion);
    v("angularZMotion", angularZMotion);
    v("linearLimit", linearLimit);
    v("lowAngularXLimit", lowAngularXLimit);
    v("highAngularXLimit", highAngularXLimit);
    v("angularYLimit", angularYLimit);
    v("angularZLimit", angularZLimit);
    v("angularXDrive", angularXDrive);
    v("angularYZDrive", angularYZDrive);
    v("slerpDrive", slerpDrive);
    v("rotationDriveMode", rotationDriveMode);
    v("targetRotation", targetRotation);
    v("projectionMode", projectionMode);
    v("projectionDistance", projectionDistance);
    v("configuredInWorldSpace", configuredInWorldSpace);
}

void ConfigurableJoint::Describe(JointSettings& settings) const {
    // Array order is X, Y, Z, for the linear and the angular axes alike.
    settings.linearMotion = {xMotion, yMotion, zMotion};
    settings.angularMotion = {angularXMotion, angularYMotion, angularZMotion};
    settings.linearLimit = linearLimit.limit;
    // Twist about X has separate low and high bounds, while each swing axis has a single limit. An
    // angularYLimit of 90 arrives as about 1.57.
    settings.lowTwistLimit = glm::radians(lowAngularXLimit.limit);
    settings.highTwistLimit = glm::radians(highAngularXLimit.limit);
    settings.swingYLimit = glm::radians(angularYLimit.limit);
    settings.swingZLimit = glm::radians(angularZLimit.limit);
    settings.xDrive = angularXDrive;
    settings.yzDrive = angularYZDrive;
    settings.slerpDrive = slerpDrive;
    settings.rotationDriveMode = rotationDriveMode;
    settings.targetRotation = targetRotation;
}

// Projection is on in PositionAndRotation mode alone; -1 stands for off, so a distance of 0
// remains a usable setting.
float ConfigurableJoint::ProjectionDistance() const {
    return projectionMode == JointProjectionMode::PositionAndRotation ? projectionDistance : -1;
}

} // namespace engine
