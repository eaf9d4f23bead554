/*
 * Runs the character's half of a ride. TryStartRide takes the character's own controls and attacks
 * away and hands its input to the mount, whose one-second climb then calls Rided to lock the Root
 * in place. EndRide, or the physics step when the mount is gone or the Root moves too fast, leads
 * to FreeSelf, which undoes all of this. The rider and selfConnectedHolder references are set and
 * cleared together, and the checks rely on that.
 */
#include "fighters/riding/RoleRider.h"

#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/riding/Rider.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleStateAnim.h"
#include "fighters/weapons/RoleWeapon.h"
#include "game/Const.h"

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/geometric.hpp>

namespace Zor {

namespace {

// Sets the three linear and three angular axes alike, so the joint is either rigid or loose as a
// whole.
void SetAllMotions(engine::ConfigurableJoint& joint, engine::ConfigurableJointMotion motion) {
    joint.xMotion = joint.yMotion = joint.zMotion = motion;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = motion;
}

} // namespace

void RoleRider::Fields(engine::FieldVisitor& visitor) {
    visitor("dropSpeed", dropSpeed);
}

void RoleRider::Init(Role* owner) {
    role_ = owner;
}

void RoleRider::OnFixedUpdate() {
    if (selfConnectedHolder && !rider) {
        // The mount was destroyed under the character.
        FreeSelf();
        return;
    }
    const Role* owner = role_.get();
    const APRPartHolder* root = selfConnectedHolder.get();
    // The comparison is strict: with dropSpeed at 50, a Root moving at exactly 50 stays on and one
    // at 50.1 falls off.
    if (rider && owner && owner->apr && root && root->rigid && glm::length(root->rigid->velocity()) > dropSpeed) {
        EndRide();
    }
}

bool RoleRider::IsRiding() const {
    return static_cast<bool>(rider);
}

void RoleRider::TryStartRide(Rider* mount) {
    Role* owner = role_.get();
    if (!mount || !owner || !canGetRide || owner->isLeafing || owner->IsDead) {
        return;
    }
    // The Root is looked up before anything changes, so a failure here leaves the character as it
    // was.
    APRController* apr = owner->apr.get();
    APRPartHolder* root = apr ? apr->GetBodyPart(Const::RootIdx) : nullptr;
    if (!root) {
        engine::Log::Error("RoleRider " + gameObject()->name + ": no Root bone part to sit on a mount with");
        return;
    }
    rider = mount;
    // Turned off for the length of the ride, so a second mount touched meanwhile is refused.
    canGetRide = false;
    apr->useControls = false;
    apr->SetCanMove(false, false);
    apr->SetForceIsOn(false);
    apr->RequireResetPose();
    // From here the move input drives the mount's ragdoll instead of the character's own.
    if (owner->rInput) {
        owner->rInput->ChangeAPR(mount->apr.get());
    }
    if (owner->rWeapon) {
        owner->rWeapon->SetCanAtk(false, false);
    }
    if (owner->rStateAnim) {
        owner->rStateAnim->SetRidePreparing(true);
    }
    // Set before the mount is told, because Rided and EndRide both need it.
    selfConnectedHolder = root;
    mount->OnStartRide(owner, root);
}

void RoleRider::Rided() {
    Role* owner = role_.get();
    if (owner && owner->rWeapon) {
        owner->rWeapon->SetCanAtk(true, false);
    }
    if (owner && owner->rStateAnim) {
        owner->rStateAnim->SetRidePreparing(false);
    }
    const APRPartHolder* root = selfConnectedHolder.get();
    // Locking waits until the mount has placed and connected the Root; done earlier it would hold
    // the character away from the seat.
    if (root && root->rigid && root->joint) {
        SetAllMotions(*root->joint, engine::ConfigurableJointMotion::Locked);
    }
}

void RoleRider::EndRide() {
    Rider* mount = rider.get();
    if (!mount || !role_ || !selfConnectedHolder) {
        return;
    }
    // The mount lets go first, while the rider reference is still set; FreeSelf clears it.
    mount->OnEndRide();
    FreeSelf();
}

// Both references are copied and then cleared before the early return, so a character with a
// missing part is not freed again at the next physics step. The mount must be cleared before
// SetCanGetRide, which refuses permission while IsRiding is true.
void RoleRider::FreeSelf() {
    Role* owner = role_.get();
    APRPartHolder* root = selfConnectedHolder.get();
    rider.reset();
    selfConnectedHolder.reset();
    // Knocked off, it climbs on again only once its hit reaction is over.
    SetCanGetRide(true, false);
    if (!owner || !root) {
        return;
    }
    // Upright first: letting go of the mount takes the Root's pose as the joint's rest pose.
    root->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    if (root->joint) {
        root->joint->SetConnectedBody(nullptr);
    }
    if (root->rigid) {
        root->rigid->SetUseGravity(true);
    }
    if (APRController* apr = owner->apr.get()) {
        apr->useControls = true;
        apr->SetCanMove(true, false);
        apr->SetForceIsOn(true);
    }
    if (owner->rWeapon) {
        owner->rWeapon->SetCanAtk(true, false);
    }
    if (owner->rStateAnim) {
        owner->rStateAnim->SetRidePreparing(false);
    }
    if (owner->rInput) {
        owner->rInput->ChangeAPR(owner->apr.get());
    }
    // The Root gets its initial mass back, and its axes are loosened only after the joint has let
    // go of the mount.
    if (root->rigid && root->joint) {
        root->rigid->SetMass(root->defaultConfig.initMass);
        SetAllMotions(*root->joint, engine::ConfigurableJointMotion::Free);
    }
}

// Forbidding always works, while an unforced permission is dropped, not remembered: whoever ends
// the hit or the ride has to ask again.
void RoleRider::SetCanGetRide(bool canGet, bool isForce) {
    const Role* owner = role_.get();
    if (isForce || !canGet || (owner && !owner->beHit && !IsRiding())) {
        canGetRide = canGet;
    }
}

void RoleRider::OnStartBehit(const AttackInfo& info) {
    canGetRide = false;
    // A hit the mount passed on to its rider does not come back to the mount.
    if (Rider* mount = rider.get(); mount && info.victim.get() != mount) {
        mount->OnRoleBeHit(info);
    }
}

// This only takes effect if beHit has already been cleared. During a ride it changes nothing, and
// FreeSelf asks again later.
void RoleRider::OnEndHit() {
    SetCanGetRide(true, false);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleRider)
