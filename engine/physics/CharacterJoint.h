#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/SoftJointLimit.h"

namespace engine {

// A ball joint for limbs: a twist range about axis and swing ranges about swingAxis and the third axis.
class CharacterJoint final : public Joint {
public:
    glm::vec3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20};
    SoftJointLimit highTwistLimit{70};
    SoftJointLimit swing1Limit{40};
    SoftJointLimit swing2Limit{40};
    bool enableProjection = false;
    float projectionDistance = 0.1f;

    void Fields(FieldVisitor& v) override;

protected:
    void Describe(JointSettings& settings) const override;
    glm::vec3 SecondaryAxis() const override { return swingAxis; }
    float ProjectionDistance() const override { return enableProjection ? projectionDistance : -1; }
};

} // namespace engine
