/*
 * Gives Bullet a sphere for the collider and reports its volume, both from one scaled radius so
 * that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <numbers>

ENGINE_REGISTER_COMPONENT(engine::SphereCollider)

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
}

// Radius 0.5 under scale (1, -3, 2) gives 0.5 × 3 = 1.5. The floor keeps a zero radius or scale
// from making an empty shape.
float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    return std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, bool) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(const glm::vec3& scale) const {
    float r = ScaledRadius(scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

} // namespace engine
