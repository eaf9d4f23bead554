#pragma once

#include "fighters/weapons/handlers/BaseRoleWeaponHandler.h"

namespace Zor {

// Wolves: a bite only when asked for, only of a character close in front, with a cooldown between
// bites; the mouth's colliders are live only while it bites.
class WildAnimalWeaponHandler : public BaseRoleWeaponHandler {
public:
    bool CantCircleRequireAtk() override;
    // The cooldown since the last bite has passed.
    bool CanStartAtk() override;
    // Bites the nearest character in view (within 20) when it is in reach and in front and may be hit.
    bool TryStartAtk() override;
    // The bite at a chosen target: refused while biting, out of reach or when the target may not be hit.
    bool TryStartAtkOn(Role* target);
    void OnStartAtk() override;
    void OnEndAtk() override;

    // The target is within both characters' radii (by navigation distance) and in front of the wolf.
    bool CanAtk(Role* targetRole) const;

    // Game time in seconds when the last bite ended.
    float lastAtkTime = 0;
    // A bite this handler started is running.
    bool inAtk = false;
};

} // namespace Zor
