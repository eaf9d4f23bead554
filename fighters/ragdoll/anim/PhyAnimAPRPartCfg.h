#pragma once

#include "engine/physics/JointModes.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace Zor {

// One bone's settings in a frame of a physics animation. Both flags act when set, whatever their names
// say: stored animations are authored with that meaning.
struct PhyAnimAPRPartCfg {
    void Fields(engine::FieldVisitor& v) {
        v("posIndex", posIndex);
        v("notUseRotation", notUseRotation);
        v("rotation", rotation);
        v("forceDir", forceDir);
        v("forceStrength", forceStrength);
        v("notUseDrive", notUseDrive);
        v("rotationDriveMode", rotationDriveMode);
        v("slerpSpring", slerpSpring);
        v("angularXSpring", angularXSpring);
        v("angularYZSpring", angularYZSpring);
    }

    // The bone index (APRBone).
    int posIndex = 0;
    // Set: the joint takes the target rotation (rotation, 1) and the push applies.
    bool notUseRotation = false;
    // x, y, z of the target rotation; its w is 1, and the quaternion goes to the joint as it is.
    glm::vec3 rotation{0};
    // Direction of the steady push.
    glm::vec3 forceDir{0};
    // Strength of the push; 0 or less: no push.
    float forceStrength = 0;
    // Set: the joint takes the drive mode and the springs below.
    bool notUseDrive = false;
    // The drive mode the joint takes.
    engine::RotationDriveMode rotationDriveMode = engine::RotationDriveMode::XAndYZ;
    // Slerp drive spring; 0 or less keeps the joint's.
    float slerpSpring = 0;
    // Angular X drive spring; 0 or less keeps the joint's.
    float angularXSpring = 0;
    // Angular YZ drive spring; 0 or less keeps the joint's.
    float angularYZSpring = 0;
};

} // namespace Zor
