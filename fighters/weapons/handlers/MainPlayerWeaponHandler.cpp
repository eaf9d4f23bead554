/*
 * Blocks the self-made attack request during an endless attack or an ordinary hit; a missing
 * weapon or character blocks nothing.
 */
#include "fighters/weapons/handlers/MainPlayerWeaponHandler.h"

#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"

namespace Zor {

bool MainPlayerWeaponHandler::CantCircleRequireAtk() {
    const RoleWeapon* weapon = rWeapon.get();
    const Role* owner = role.get();
    return (weapon && weapon->InEndlessAtk()) || (owner && owner->beHit && !owner->absorped);
}

} // namespace Zor
