/*
 * Holds a body's settings and turns them into Bullet state, while the physics world decides when
 * the body is registered, rebuilt and stepped. Setters store the value first, and then either push
 * it to Bullet through ApplyMotionSettings if the body is in the world, or set dirty flags for
 * changes that need the world's own work. Forces of every kind meet in Push, which reduces them to
 * one central force and one torque. Bullet's pose is that of the centre-of-mass frame, so reading
 * the transform's pose takes massFrame_ off again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(engine::Rigidbody)

namespace engine {

namespace {

// Bullet scales velocity by (1 - d)^h each step; the common model's drag takes off drag × h of it.
btScalar DampingFor(float drag, float step) {
    // With drag 2 and step 0.02 the body keeps 0.96 of its velocity a step; 0.96^50 is about 0.13,
    // so the damping is about 0.87, and Bullet's 0.13^0.02 gives 0.96 back. When drag × step
    // reaches 1 nothing is kept, and the early answer of 1 also spares pow a negative base.
    if (drag <= 0 || step <= 0) {
        return 0;
    }
    float kept = 1 - drag * step;
    return kept <= 0 ? 1 : 1 - std::pow(kept, 1 / step);
}

std::string Describe(const glm::vec3& v) {
    std::string text = "(";
    text += std::to_string(v.x);
    text += ", ";
    text += std::to_string(v.y);
    text += ", ";
    text += std::to_string(v.z);
    text += ")";
    return text;
}

} // namespace

// The compound starts empty and the inertia is a placeholder. No motion state is given, so Bullet
// does not report poses by itself; they are read from the body. The user pointer leads from a
// Bullet object back to its Rigidbody.
Rigidbody::Rigidbody() : compound_(BlockPool<btCompoundShape>::Make(false, 0)) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    body_ = BlockPool<btRigidBody>::Make(info);
    body_->setUserPointer(this);
}

Rigidbody::~Rigidbody() {
    if (registered_) {
        PhysicsWorld::Get().Unregister(*this);
    }
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
    v("sleepThreshold", sleepThreshold_);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

// Callers test this before they store or apply anything, so a rejected value leaves the body as it
// was. One NaN let into the solver would spread to whatever the body touches.
bool Rigidbody::AcceptsVector(const glm::vec3& value, const char* what) const {
    if (IsFinite(value)) {
        return true;
    }
    Log::Error(std::string("Rigidbody on '") + gameObject()->name + "': " + what + " " + Describe(value) +
               " is not finite; ignored");
    return false;
}

// Only records the mass; Bullet gets it in ApplyMotionSettings. The inertia depends on the mass
// too, hence the dirty compound. An unregistered body just keeps the flag.
void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody on '" + gameObject()->name + "': mass must be positive, got " +
                   std::to_string(mass));
        return;
    }
    mass_ = mass;
    compoundDirty_ = true;
    if (registered_) {
        PhysicsWorld::Get().MarkDirty();
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
    // A sleeping body is not integrated, so without this it would hang still after gravity is
    // turned on.
    WakeUp();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = std::max(threshold, 0.0f);
    SettingsChanged();
}

// Bullet sorts bodies into static, kinematic and dynamic handling as they are added, so the change
// is left as a request to add the body again rather than applied here. Setting the same value
// again returns early and costs no re-adding.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    settingsStep_ = 0;
    readdPending_ = true;
    if (registered_) {
        PhysicsWorld::Get().MarkDirty();
    }
}

void Rigidbody::SettingsChanged() {
    if (inWorld_) {
        ApplyMotionSettings(Time::fixedDeltaTime());
    }
}

// The order matters: the world inertia tensor is derived from the mass properties, and setGravity
// stores a force computed from the mass, so both must come after setMassProps.
void Rigidbody::ApplyMotionSettings(float step) {
    settingsStep_ = step;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags);
        body_->setMassProps(mass_, ToBt(inertia_));
        if (sleepThreshold_ <= 0) {
            body_->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION, so it has
            // to be forced. Doing so only from that state lets a sleeping body stay asleep when
            // another setting changes.
            if (body_->getActivationState() == DISABLE_DEACTIVATION) {
                body_->forceActivationState(ACTIVE_TAG);
            }
            // Energy per unit of mass is v²/2, so the speed is √(2 × threshold): the default 0.005
            // gives 0.1, used for both m/s and rad/s.
            float speed = std::sqrt(2 * sleepThreshold_);
            body_->setSleepingThresholds(speed, speed);
        }
    }
    body_->updateInertiaTensor();
    int bodyFlags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag keeps Bullet from giving the body the world's gravity when it is added or when that
    // gravity changes.
    body_->setFlags(useGravity_ ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ ? ToBt(PhysicsWorld::Get().gravity()) : btVector3(0, 0, 0));
    body_->setDamping(DampingFor(drag_, step), DampingFor(angularDrag_, step));
    // A factor of 0 removes the solver's and the forces' effect along or around that world axis; 1
    // leaves it whole.
    auto factor = [this](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        return btVector3(HasFlag(constraints_, x) ? 0 : 1, HasFlag(constraints_, y) ? 0 : 1,
                         HasFlag(constraints_, z) ? 0 : 1);
    };
    body_->setLinearFactor(factor(RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    body_->setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // The value is checked first, so a non-finite one is logged even for a kinematic body, which
    // otherwise ignores the call silently.
    if (AcceptsVector(velocity, "velocity") && !isKinematic_) {
        body_->setLinearVelocity(ToBt(velocity));
        WakeUp();
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (AcceptsVector(velocity, "angular velocity") && !isKinematic_) {
        body_->setAngularVelocity(ToBt(velocity));
        WakeUp();
    }
}

btTransform Rigidbody::RigidPose() const {
    return ToBt(transform()->position(), glm::normalize(transform()->rotation()));
}

// Bullet's transform is the body's pose × massFrame_, so the inverse on the right recovers the
// pose. Outside the world Bullet's copy may be out of date, so the transform answers.
glm::vec3 Rigidbody::position() const {
    return inWorld_ ? ToGlm((body_->getWorldTransform() * massFrame_.inverse()).getOrigin())
                    : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    return inWorld_ ? ToGlm((body_->getWorldTransform() * massFrame_.inverse()).getRotation())
                    : transform()->rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!AcceptsVector(position, "position")) {
        return;
    }
    transform()->SetPosition(position);
    PhysicsWorld::Get().Teleport(*this);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (!IsFinite(rotation)) {
        Log::Error("Rigidbody on '" + gameObject()->name + "': rotation is not finite; ignored");
        return;
    }
    transform()->SetRotation(glm::normalize(rotation));
    PhysicsWorld::Get().Teleport(*this);
}

// Only stores the target; a second call before the step replaces the first.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (AcceptsVector(position, "MovePosition target")) {
        pendingPosition_ = position;
    }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // A quaternion of almost no length has no direction to normalise, so it is refused like a
    // non-finite one.
    if (IsFinite(rotation) && glm::length(rotation) > 1e-6f) {
        pendingRotation_ = glm::normalize(rotation);
    } else {
        Log::Error("Rigidbody on '" + gameObject()->name +
                   "': MoveRotation target is not a rotation; ignored");
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (AcceptsVector(force, "force")) {
        Push(force, glm::vec3(0.0f), nullptr, mode);
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (AcceptsVector(torque, "torque")) {
        Push(glm::vec3(0.0f), torque, nullptr, mode);
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (AcceptsVector(force, "force") && AcceptsVector(position, "force position")) {
        Push(force, glm::vec3(0.0f), &position, mode);
    }
}

void Rigidbody::Push(const glm::vec3& linear, const glm::vec3& angular, const glm::vec3* at, ForceMode mode) {
    // A body registered but not yet in the world would fail the test below and lose the force, so
    // the world first gets a chance to bring it in.
    if (registered_ && !inWorld_) {
        PhysicsWorld::Get().SyncTransforms();
    }
    if (!Simulated()) {
        return;
    }
    // Modes that ignore mass are the massed ones scaled by the body's mass (or inertia).
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    btVector3 force = ToBt(linear) * (massless ? mass_ : 1);
    btVector3 torque = ToBt(angular);
    if (massless) {
        const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
        // The inertia is diagonal only in the body's principal axes, so the angular acceleration
        // is turned into them, multiplied, and turned back.
        torque = basis * (ToBt(inertia_) * (basis.transpose() * torque));
    }
    // The force already carries the mass, so the arm's torque is added after the conversion above,
    // or it would be scaled twice. With mass 2, an acceleration of (0, 3, 0) at arm (1, 0, 0)
    // gives force (0, 6, 0) and torque (0, 0, 6).
    if (at) {
        btVector3 arm = ToBt(*at) - body_->getCenterOfMassPosition();
        torque += arm.cross(force);
    }
    // Impulses change the velocity at once; forces add up in Bullet until a step uses them.
    if (instant) {
        body_->applyCentralImpulse(force);
        body_->applyTorqueImpulse(torque);
    } else {
        body_->applyCentralForce(force);
        body_->applyTorque(torque);
    }
    WakeUp();
}

// Reads the frame in use, so a point given to SetCenterOfMass shows only after the frame is
// rebuilt.
glm::vec3 Rigidbody::centerOfMass() const {
    return ToGlm(massFrame_.getOrigin());
}

void Rigidbody::SetCenterOfMass(const glm::vec3& localPoint) {
    if (AcceptsVector(localPoint, "centre of mass")) {
        customCenterOfMass_ = localPoint;
        compoundDirty_ = true;
        if (registered_) {
            PhysicsWorld::Get().MarkDirty();
        }
    }
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_.reset();
    compoundDirty_ = true;
    if (registered_) {
        PhysicsWorld::Get().MarkDirty();
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return inWorld_ ? ToGlm(body_->getCenterOfMassPosition()) : transform()->TransformPoint(centerOfMass());
}

glm::vec3 Rigidbody::inertiaTensor() const {
    return inertia_;
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    // A body with threshold 0 is in DISABLE_DEACTIVATION, where the sleeping state would be
    // ignored; without this test it would merely lose its velocity.
    if (Simulated() && sleepThreshold_ > 0) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (body_->getActivationState() != DISABLE_DEACTIVATION) {
        body_->activate(true);
    }
}

} // namespace engine
