#pragma once

#include "engine/serial/Fields.h"

#include <limits>

namespace engine {

// One angular drive of a joint: a spring-damper toward the target rotation, with a torque cap.
struct JointDrive {
    float positionSpring = 0;                               // N·m per radian of error
    float positionDamper = 0;                               // N·m per rad/s of relative spin
    float maximumForce = std::numeric_limits<float>::max(); // N·m

    bool IsActive() const { return positionSpring > 0 || positionDamper > 0; }

    void Fields(FieldVisitor& v) {
        v("positionSpring", positionSpring);
        v("positionDamper", positionDamper);
        v("maximumForce", maximumForce);
    }
};

} // namespace engine
