/*
 * Turns a radius, a total height and an axis into a Bullet capsule and its volume. Both come from
 * the one scaled radius and length, and each setter marks the shape for rebuilding.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <numbers>

ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider)

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
}

// With radius 0.5, height 2, axis Y and scale (1, 2, 3), the radius takes the larger cross scale,
// 1.5, and the length is 4 - 3 = 1. A height below two radii gives length 0, a sphere.
glm::vec2 CapsuleCollider::Scaled(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // Fields hands direction_ to the visitor without SetDirection's clamp, so it is clamped again
    // before it indexes the scale.
    int axis = std::clamp(direction_, 0, 2);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float radius = std::max(std::abs(radius_) * across, 1e-4f);
    float length = std::max(std::abs(height_) * s[axis] - 2 * radius, 0.0f);
    return {radius, length};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, bool) const {
    glm::vec2 size = Scaled(scale);
    switch (std::clamp(direction_, 0, 2)) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(size.x, size.y);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(size.x, size.y);
    default:
        return std::make_unique<btCapsuleShape>(size.x, size.y);
    }
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    glm::vec2 size = Scaled(scale);
    float r = size.x;
    // A cylinder plus the two caps, which make one sphere.
    return std::numbers::pi_v<float> * r * r * (size.y + 4.0f / 3.0f * r);
}

} // namespace engine
