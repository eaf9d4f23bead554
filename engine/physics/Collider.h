#pragma once

#include "engine/scene/Behaviour.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Rigidbody;
class Transform;

// A shape that collides or, as a trigger, only reports overlaps. It moves with its own object's body
// or the nearest ancestor's (as one part of that body's compound shape); without one it is static.
// Its size follows its transform's scale. Switching it off takes it out of the world.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // The body this collider moves with, null while it is static or out of the world.
    Rigidbody* attachedRigidbody() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape at the given world scale; movable shapes belong to a body. Null when there is
    // nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movable) const = 0;
    // The volume at the given scale, by which a body shares its mass among its colliders.
    virtual float Volume(const glm::vec3& scale) const = 0;
    // Subclasses call this when a size changes, so the shape is made again before the next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};

    // Kept by the world. The shape, in world units.
    std::unique_ptr<btCollisionShape> shape_;
    // A static collider or a trigger is an object of its own in the world; other colliders are parts
    // of their body's compound shape.
    std::unique_ptr<btCollisionObject> object_;
    Rigidbody* body_ = nullptr;
    bool registered_ = false;
    bool standalone_ = false;
    bool objectInWorld_ = false;
    bool shapeDirty_ = true;
    bool attached_ = false;
    bool builtMovable_ = false;
    // The transform state the world last saw: a different version means someone moved it.
    uint64_t syncedVersion_ = 0;
    Transform* syncedParent_ = nullptr;
    glm::vec3 builtScale_{1.0f};
    int layer_ = 0;
    // Pose relative to the body's transform, for a part of a compound.
    btTransform partPose_ = btTransform::getIdentity();
    // Orders contact pairs and tells a re-added collider from its earlier self.
    uint64_t serial_ = 0;
};

} // namespace engine
