#pragma once

#include "engine/physics/BlockPool.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

#include <LinearMath/btTransform.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

class btCompoundShape;
class btRigidBody;

namespace engine {

// A simulated body. A dynamic body owns its world pose, even under a moving parent; a kinematic one
// follows its transform through any parent chain and pushes dynamic bodies without being pushed.
// Its shape is the compound of its colliders and of those below it that have no body of their own.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: each step the velocity loses drag × step of itself.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Mass-normalised kinetic energy below which the body may fall asleep; 0 keeps it always awake,
    // as bodies driven by code every step need.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // The body's pose (its transform's origin, not its centre of mass); setting it teleports.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Moves the body to the pose during the next step; a kinematic body sweeps there and pushes.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);

    // In the body's local space; computed from the colliders unless set.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& localPoint);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Principal moments of inertia, kg·m².
    glm::vec3 inertiaTensor() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class PoseWriter;

    bool AcceptsVector(const glm::vec3& value, const char* what) const;
    bool Simulated() const { return inWorld_ && !isKinematic_; }
    void SettingsChanged();
    btTransform RigidPose() const;
    void ApplyMotionSettings(float step);
    void Push(const glm::vec3& linear, const glm::vec3& angular, const glm::vec3* at, ForceMode mode);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float sleepThreshold_ = 0.005f;
    std::optional<glm::vec3> customCenterOfMass_;

    // Kept by the world.
    BlockPool<btRigidBody>::Handle body_;
    BlockPool<btCompoundShape>::Handle compound_;
    // The centre-of-mass frame (and principal axes) in the body's unscaled local space.
    btTransform massFrame_ = btTransform::getIdentity();
    glm::vec3 inertia_{1.0f};
    bool registered_ = false;
    bool inWorld_ = false;
    bool compoundDirty_ = true;
    bool readdPending_ = false;
    float settingsStep_ = 0; // the step the drag was converted for
    int id_ = 0;
    uint32_t layers_ = 0;          // the layers of its colliders
    uint32_t collidingLayers_ = 0; // the layers those collide with
    // What the world last wrote to or read from the transform.
    uint64_t syncedVersion_ = 0;
    glm::vec3 syncedLocalPosition_{0.0f};
    glm::quat syncedLocalRotation_{1, 0, 0, 0};
    std::optional<glm::vec3> pendingPosition_;
    std::optional<glm::quat> pendingRotation_;
    // Velocity at the start of the step, for the relative velocity of new contacts.
    glm::vec3 stepStartVelocity_{0.0f};
    glm::vec3 stepStartAngularVelocity_{0.0f};
};

} // namespace engine
