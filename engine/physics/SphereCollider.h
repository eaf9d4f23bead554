#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; under a non-uniform scale it takes the largest axis.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movable) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;

    float radius_ = 0.5f;
};

} // namespace engine
