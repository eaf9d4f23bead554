/*
 * Takes a snapshot of one bone's joint, mass, layer and pose in Init, then uses it to switch the
 * joint between its normal and damped drives and to undo later changes. The snapshot is not
 * constant: each drive switch also overwrites its current-drive entries, so a later reset keeps
 * the mode chosen last. Init has to run first, because the other methods work on the pointers it
 * caches. Physics contacts are passed to the owning character when the other collider belongs to a
 * character too.
 */
#include "fighters/ragdoll/APRPartHolder.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "game/Const.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

// The position damper of the damped drives.
constexpr float kDamperDrive = 50;

// The character on the root of the object's hierarchy, if any.
Role* RoleOnRoot(engine::Transform* transform) {
    return transform ? transform->root()->gameObject()->GetComponent<Role>() : nullptr;
}

// Spring and force limit are kept and only the damper is replaced: spring 800, damper 5, limit
// 1000 becomes 800, 50, 1000.
engine::JointDrive Damped(const engine::JointDrive& drive) {
    return {drive.positionSpring, kDamperDrive, drive.maximumForce};
}

} // namespace

void APRPartHolder::Fields(engine::FieldVisitor& visitor) {
    visitor("partIdx", partIdx);
}

void APRPartHolder::Init(int index) {
    partIdx = index;
    initScale = transform()->localScale();
    col = gameObject()->GetComponent<engine::Collider>();
    joint = gameObject()->GetComponent<engine::ConfigurableJoint>();
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    moveAgent = gameObject()->GetComponent<engine::NavMeshAgent>();
    self_ = RoleOnRoot(transform());
    // At most one of these casts succeeds; with no collider or another shape both stay null and no
    // initial size is recorded.
    boxCol = dynamic_cast<engine::BoxCollider*>(col);
    sphereCol = dynamic_cast<engine::SphereCollider*>(col);
    if (boxCol) {
        initBoxColScale = boxCol->size();
    } else if (sphereCol) {
        initSphereColRadius = sphereCol->radius();
    }

    DefaultJointsConfig& config = defaultConfig;
    config.initMass = rigid ? rigid->mass() : 0;
    config.defaultLayer = gameObject()->layer();
    if (joint) {
        config.targetRotation = joint->targetRotation;
        // The authored drive is stored twice: the default entry stays as the way back, while the
        // spring entry follows the active mode.
        config.angularXDriveSpring = config.defaultXAngularDrive = joint->angularXDrive;
        config.angularYZDriveSpring = config.defaultYZAngularDrive = joint->angularYZDrive;
        config.slerpDriveSpring = joint->slerpDrive;
        config.rotationDriveMode = joint->rotationDriveMode;
        config.damperXDrive = Damped(joint->angularXDrive);
        config.damperYZDrive = Damped(joint->angularYZDrive);
        config.projectionMode = joint->projectionMode;
        config.projectionDistance = joint->projectionDistance;
        config.xMotion = joint->xMotion;
        config.yMotion = joint->yMotion;
        config.zMotion = joint->zMotion;
    }
    if (Role* role = self_.get()) {
        const APRController* apr = role->apr.get();
        const APRPartHolder* root = apr ? apr->GetBodyPart(Const::RootIdx) : nullptr;
        // The offset is in world axes and needs the root's entry in the controller's table by now;
        // without it the field keeps its earlier value. A root at height 1 and a bone at 2.5 give
        // 1.5 upward.
        if (root) {
            config.defaultPosRootOffset = transform()->position() - root->transform()->position();
        }
        config.defaultRotation = transform()->rotation();
    }
}

// The slerp drive is left alone; only the two angular drives change.
void APRPartHolder::SetDamperAngularJoint() {
    if (!joint) {
        return;
    }
    joint->angularXDrive = defaultConfig.angularXDriveSpring = defaultConfig.damperXDrive;
    joint->angularYZDrive = defaultConfig.angularYZDriveSpring = defaultConfig.damperYZDrive;
}

void APRPartHolder::SetDefaultAngularJoint() {
    if (!joint) {
        return;
    }
    joint->angularXDrive = defaultConfig.angularXDriveSpring = defaultConfig.defaultXAngularDrive;
    joint->angularYZDrive = defaultConfig.angularYZDriveSpring = defaultConfig.defaultYZAngularDrive;
}

// Restores the joint drives and target only; mass, layer, scale and projection stay as they are.
void APRPartHolder::ResetAllToDefault() {
    ResetJoint();
}

void APRPartHolder::ResetJoint() {
    if (!joint) {
        return;
    }
    joint->angularXDrive = defaultConfig.angularXDriveSpring;
    joint->angularYZDrive = defaultConfig.angularYZDriveSpring;
    // The root's target carries the character's facing, steered by the controller, so resetting it
    // would turn the body back to its set-up direction.
    if (partIdx != Const::RootIdx) {
        joint->targetRotation = defaultConfig.targetRotation;
    }
    joint->slerpDrive = defaultConfig.slerpDriveSpring;
    joint->rotationDriveMode = defaultConfig.rotationDriveMode;
}

// ResetJoint does not cover these values, so code that changed projection or linear motion must
// call this as well.
void APRPartHolder::ResetFromFixedProjection() {
    if (!joint) {
        return;
    }
    joint->projectionMode = defaultConfig.projectionMode;
    joint->projectionDistance = defaultConfig.projectionDistance;
    joint->xMotion = defaultConfig.xMotion;
    joint->yMotion = defaultConfig.yMotion;
    joint->zMotion = defaultConfig.zMotion;
}

// The touched character can be the owner itself, since bones of one body share a hierarchy root;
// no check here excludes that.
void APRPartHolder::OnTriggerEnter(engine::Collider* other) {
    Role* owner = self_.get();
    Role* touched = other ? RoleOnRoot(other->transform()) : nullptr;
    if (owner && touched) {
        owner->OnOtherRoleTriggerEnter(other, touched);
    }
}

void APRPartHolder::OnTriggerExit(engine::Collider* other) {
    Role* owner = self_.get();
    Role* touched = other ? RoleOnRoot(other->transform()) : nullptr;
    if (owner && touched) {
        owner->OnOtherRoleTriggerLeave(other, touched);
    }
}

void APRPartHolder::OnCollisionEnter(const engine::Collision& collision) {
    Role* owner = self_.get();
    Role* touched = collision.collider ? RoleOnRoot(collision.collider->transform()) : nullptr;
    if (owner && touched) {
        owner->OnTouchOtherRole(collision, touched);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::APRPartHolder)
