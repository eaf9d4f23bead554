/*
 * Builds a Bullet box from an edge-length size and the world scale, and gives its volume. Both go
 * through the same clamped half extents, so shape and volume agree.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

ENGINE_REGISTER_COMPONENT(engine::BoxCollider)

namespace engine {

namespace {

// Bullet keeps a margin inside a box; small boxes need a thinner one to keep their corners.
constexpr float kMargin = 0.04f;
constexpr float kSmallest = 1e-4f;

// The absolute value accepts mirrored (negative) scales, and the floor keeps a flat box from
// having zero thickness.
glm::vec3 HalfExtents(const glm::vec3& size, const glm::vec3& scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kSmallest));
}

} // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, bool) const {
    glm::vec3 half = HalfExtents(size_, scale);
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The margin is at most half the thinnest half extent: 0.05 gives 0.025 instead of 0.04.
    shape->setMargin(std::min(kMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    glm::vec3 half = HalfExtents(size_, scale);
    return 8 * half.x * half.y * half.z;
}

} // namespace engine
