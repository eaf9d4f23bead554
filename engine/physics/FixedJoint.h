#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds its body at the rest pose relative to the connected body (or the world).
class FixedJoint final : public Joint {
protected:
    void Describe(JointSettings& settings) const override;
};

} // namespace engine
