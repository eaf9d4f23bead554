#pragma once

#include "fighters/role/Role.h"

#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"

namespace engine {
class Task;
class Transform;
} // namespace engine

namespace Zor {

class APRPartHolder;

// A mount: a character of its own that another character climbs on and steers. Unridden it stands
// still; while ridden its rider's move input steers it, hits on it stun the rider, and weapons it
// touches go to the rider.
class Rider : public Role {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The mount's set-up: the character's, then its ragdoll stands still until someone rides it.
    void Init(RoleType type, const std::string& roleID) override;
    void OnUpdate() override;
    // The character's physics step, then the seat placement while the rider climbs on.
    void OnFixedUpdate() override;
    // Throws its rider off and goes.
    void OutSide() override;
    void OnEndBeHit(const std::any& obj) override;
    // A hit on the mount stuns its rider, when the rider may be hit, and pushes no one.
    void OnStartBeHit(AttackInfo info, bool addForce) override;
    // Only a ridden mount can be hit, and never by its own rider.
    bool CanBeHit(Role* attacker) override;
    // A weapon the ridden mount touches goes to its rider.
    void GetItem(BaseItem* item) override;

    // Starts the climb on: the rider's Root is held on the seat for a second, then fixed to the
    // mount's Root.
    void OnStartRide(Role* role, APRPartHolder* part);
    // Ends the ride on the mount's side: it stands still again.
    void OnEndRide();
    // Nobody rides it and it is neither dead nor in a hit reaction.
    bool CanRide() const;
    // The mount's share of a hit on its rider: 0.7 of the force.
    void OnRoleBeHit(AttackInfo info);

    Role* OwnedRole() const { return ownedRole.get(); }

    // A character rides or is climbing on this mount.
    bool isRided = false;
    // The one-second climb on is running.
    bool startRide = false;
    // The seat: where the rider's Root is placed; set on the template.
    engine::Ref<engine::Transform> ridePoint;
    // The rider.
    engine::Ref<Role> ownedRole;
    // The rider's Root bone part.
    engine::Ref<APRPartHolder> roleConnectedPart;
    // The mount's Root bone part.
    engine::Ref<APRPartHolder> selfConnectedPart;
    // The running climb-on task.
    engine::Coroutine curStartRideCor;

private:
    // Waits out the climb on, then fixes the rider to the mount.
    engine::Task StartRide();
    // A rider destroyed during the ride leaves its mount standing, not running on its last input.
    void DropVanishedRider();
    // Moves the mount's bones to the ground layer (climb on) or the rider layer (ridden, free).
    void SetRideLayer(bool climbing);
};

} // namespace Zor
