#pragma once

#include "fighters/ragdoll/DefaultJointsConfig.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class BoxCollider;
class Collider;
class ConfigurableJoint;
class NavMeshAgent;
class Rigidbody;
class SphereCollider;
} // namespace engine

namespace Zor {

class Role;

// One bone of a ragdoll: its joint, body and collider, the snapshot of their defaults, and the relay
// of the bone's contacts and triggers to the character that owns it.
class APRPartHolder : public engine::Behaviour {
public:
    // Only the bone index: a grafted limb's template carries the indices of its bones.
    void Fields(engine::FieldVisitor& visitor) override;
    // Gathers the bone's parts and takes the snapshot; the root bone first, as the others measure
    // their offsets from it.
    void Init(int partIdx);
    // Damped drives (position damper 50), recorded as the ones to restore.
    void SetDamperAngularJoint();
    // The set-up drives, recorded as the ones to restore.
    void SetDefaultAngularJoint();
    void ResetAllToDefault();
    // The recorded drives and, except on the root, whose target is the facing, the default pose.
    void ResetJoint();
    // Projection and linear motion back to the snapshot.
    void ResetFromFixedProjection();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The character on the root of the bone's hierarchy; null when there is none.
    Role* self() const { return self_.get(); }

    // The bone's joint, rigid body and collider, all on the bone's own object.
    engine::ConfigurableJoint* joint = nullptr;
    engine::Rigidbody* rigid = nullptr;
    engine::Collider* col = nullptr;
    // col when it is a box, else null.
    engine::BoxCollider* boxCol = nullptr;
    // col when it is a sphere, else null.
    engine::SphereCollider* sphereCol = nullptr;
    // The object's navigation agent, when it has one.
    engine::NavMeshAgent* moveAgent = nullptr;
    // The snapshot taken by Init.
    DefaultJointsConfig defaultConfig;
    // The bone index; -1 before set-up.
    int partIdx = -1;
    // The object's local scale at set-up.
    glm::vec3 initScale{1};
    // The box collider's size at set-up.
    glm::vec3 initBoxColScale{0};
    // The sphere collider's radius at set-up.
    float initSphereColRadius = 0;

private:
    // The character on the root of the bone's hierarchy.
    engine::Ref<Role> self_;
};

} // namespace Zor
