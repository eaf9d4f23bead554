#pragma once

#include "fighters/role/AttackInfo.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

class APRPartHolder;
class Rider;
class Role;

// The riding state of a character that can climb on a mount: while it rides, its Root is fixed to
// the mount's, its move input steers the mount, and it falls off when its Root moves too fast.
class RoleRider : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    void Init(Role* role);
    // The fall-off test; a mount destroyed under the character frees it.
    void OnFixedUpdate();
    // A mount is set.
    bool IsRiding() const;
    // Climbs on the mount, when the character may.
    void TryStartRide(Rider* mount);
    // The mount reports the seat taken: the character is fixed to it and may attack again.
    void Rided();
    // Climbs off.
    void EndRide();
    // canGet is taken when forced, when it forbids, or when the character is neither hit nor riding.
    void SetCanGetRide(bool canGet, bool isForce);
    // A hit on the character: no new ride, and the mount takes its share.
    void OnStartBehit(const AttackInfo& info);
    // The hit is over: rides are allowed again.
    void OnEndHit();

    Role* role() const { return role_.get(); }

    // The mount ridden now, or none.
    engine::Ref<Rider> rider;
    // The character may start a ride.
    bool canGetRide = true;
    // Fall-off speed: the character falls off when its Root moves faster; set on the template.
    float dropSpeed = 50;
    // The character's Root bone part while it rides.
    engine::Ref<APRPartHolder> selfConnectedHolder;

private:
    // The character's side of climbing off: its Root free of the mount, its ragdoll, weapon and input
    // its own again.
    void FreeSelf();

    // The character it belongs to; set by Init.
    engine::Ref<Role> role_;
};

} // namespace Zor
