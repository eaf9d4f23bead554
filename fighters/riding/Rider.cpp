/*
 * Runs the mount's half of a ride; RoleRider runs the character's half. TryStartRide there calls
 * OnStartRide here, which starts a one-second climb; StartRide then joins the two Root bones and
 * reports back through Rided. A ride normally ends through RoleRider's EndRide, which calls
 * OnEndRide here before it frees the character. Hits cross both ways: one on the mount stuns the
 * rider, and one on the rider knocks the mount with part of its force.
 */
#include "fighters/riding/Rider.h"

#include "fighters/items/BaseItem.h"
#include "fighters/items/ItemType.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/riding/RoleRider.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Const.h"
#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

namespace Zor {

namespace {

// Seconds the rider takes to climb on.
constexpr float kStartRideTime = 1;
// The share of a hit on the rider that knocks its mount.
constexpr float kRoleHitForceShare = 0.7f;

} // namespace

void Rider::Fields(engine::FieldVisitor& visitor) {
    Role::Fields(visitor);
    visitor("ridePoint", ridePoint);
}

// Without a ridePoint set-up still goes on; the later placement steps test for it and are skipped.
void Rider::Init(RoleType type, const std::string& roleID) {
    Role::Init(type, roleID);
    if (!ridePoint) {
        engine::Log::Error("Rider " + gameObject()->name + ": the template has no ridePoint; nobody can sit on it");
    }
    if (apr) {
        apr->SetCanMove(false, true);
        apr->useControls = false;
    }
}

// The vanished rider is dropped before the base step, so that step no longer runs on the input of
// a character that is gone.
void Rider::OnUpdate() {
    DropVanishedRider();
    Role::OnUpdate();
}

void Rider::OnFixedUpdate() {
    DropVanishedRider();
    Role::OnFixedUpdate();
    // Placed, not pulled: the seat moves with the mount, and the rider's Root stands on it every step.
    APRPartHolder* seated = roleConnectedPart.get();
    if (startRide && seated && ridePoint) {
        seated->transform()->SetPosition(ridePoint->position());
    }
}

void Rider::OutSide() {
    Role* role = ownedRole.get();
    // Ending the ride from the rider's side clears both halves and takes its joint off this mount,
    // so it has to come before the object is destroyed.
    if (isRided && role && role->rRider) {
        role->rRider->EndRide();
    }
    IsDead = true;
    engine::Destroy(gameObject());
}

void Rider::OnEndBeHit(const std::any&) {
    Main::RemoveCountdown(hitCDIdx);
    beHit = false;
    if (apr) {
        apr->SetCanMove(true, false);
    }
}

// The clone keeps its victim. RoleRider compares that field with the mount and so does not send a
// share of the same hit back here.
void Rider::OnStartBeHit(AttackInfo info, bool) {
    Role* role = ownedRole.get();
    if (isRided && role && role->CanBeHit(info.attacker.get())) {
        role->OnStartBeHit(info.Clone(), false);
    }
}

// A hit without an attacker is refused as well.
bool Rider::CanBeHit(Role* attacker) {
    return Role::CanBeHit(attacker) && isRided && attacker && attacker != ownedRole.get();
}

// isRided is set as soon as the climb starts, so a weapon touched during that second already goes
// to the rider.
void Rider::GetItem(BaseItem* item) {
    Role* role = ownedRole.get();
    if (!isRided || !item || item->type != ItemType::Weapon || !role || !role->rWeapon) {
        return;
    }
    if (Weapon* weapon = dynamic_cast<Weapon*>(item)) {
        role->rWeapon->GetWeapon(weapon, true);
    }
}

// RiderCollider tests CanRide before it gets here. The rider's input is taken over at once, but
// useControls stays off until the climb ends, so the mount cannot be steered yet.
void Rider::OnStartRide(Role* role, APRPartHolder* part) {
    if (!role || isRided || !part) {
        return;
    }
    isRided = true;
    startRide = true;
    ownedRole = role;
    rInput = role->rInput;
    SetRideLayer(true);
    selfConnectedPart = apr ? apr->GetBodyPart(Const::RootIdx) : nullptr;
    if (APRPartHolder* self = selfConnectedPart.get()) {
        roleConnectedPart = part;
        // The rider's Root joint aims at the same rotation as the mount's from the start of the
        // climb.
        if (part->joint && self->joint) {
            part->joint->targetRotation = self->joint->targetRotation;
        }
    }
    curStartRideCor = StartCoroutine(StartRide());
}

engine::Task Rider::StartRide() {
    co_await engine::WaitForSeconds(kStartRideTime);
    startRide = false;
    if (apr) {
        apr->SetCanMove(true, false);
        apr->useControls = true;
    }
    // The parts are fetched from their Refs only after the wait, as they may have changed or gone
    // during that second.
    APRPartHolder* seated = roleConnectedPart.get();
    APRPartHolder* self = selfConnectedPart.get();
    // The Root is put on the seat before the joint connects, since a change of connected body
    // takes the current pose as the joint's rest pose. Rided locks the axes after that.
    if (ownedRole && seated && ridePoint) {
        seated->transform()->SetPositionAndRotation(ridePoint->position(), ridePoint->rotation());
    }
    const bool joined = seated && self && seated->joint && self->rigid;
    if (joined) {
        seated->joint->SetConnectedBody(self->rigid);
    }
    SetRideLayer(false);
    if (Role* role = ownedRole.get(); role && role->rRider) {
        role->rRider->Rided();
    }
    // Once joined, the rider's Root is carried by the mount's and needs no gravity; FreeSelf turns
    // it back on.
    if (joined && seated->rigid) {
        seated->rigid->SetUseGravity(false);
    }
}

void Rider::OnEndRide() {
    isRided = false;
    startRide = false;
    if (apr) {
        apr->SetCanMove(false, false);
        apr->useControls = false;
    }
    ownedRole.reset();
    rInput.reset();
    roleConnectedPart.reset();
    SetRideLayer(false);
    // A ride ended within the first second must stop the climb task, or it would wake later and
    // turn the controls of a free mount on.
    if (curStartRideCor.IsRunning()) {
        StopCoroutine(curStartRideCor);
    }
}

bool Rider::CanRide() const {
    return !isRided && !IsDead && !beHit;
}

void Rider::OnRoleBeHit(AttackInfo info) {
    if (!isInit) {
        return;
    }
    // A hit of force 100 on the rider reaches the mount as 70; its duration is not scaled.
    info.hitForce *= kRoleHitForceShare;
    if (apr) {
        apr->OnStartHit(info, true);
    }
    beHit = true;
    // A second share replaces the first one's end, so the earlier countdown cannot cut the new one short.
    Main::RemoveCountdown(hitCDIdx);
    hitCDIdx = Main::RegistCountdown(info.hitTime, EndBeHitAction);
}

// isRided with an empty ownedRole means the character was destroyed without EndRide, as OnEndRide
// clears both together.
void Rider::DropVanishedRider() {
    if (isRided && !ownedRole) {
        OnEndRide();
    }
}

// Without a ragdoll, main object or weapon database the layers stay as they are.
void Rider::SetRideLayer(bool climbing) {
    const Main* main = Main::Instance.get();
    const WeaponsDatabase* db = main ? main->weaponDB : nullptr;
    if (apr && db) {
        apr->SetRoleLayer(climbing ? db->groundLayer : db->riderLayer);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Rider)
