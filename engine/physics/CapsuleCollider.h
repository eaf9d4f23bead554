#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the centre along one local axis (0 X, 1 Y, 2 Z); height counts both caps.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movable) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    // Radius and the length between the two cap centres, at the given scale.
    glm::vec2 Scaled(const glm::vec3& scale) const;

    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace engine
