/*
 * Supplies the defaults for attack handlers: starting is allowed, outside requests are refused,
 * and a null weapon passed to Init clears both references.
 */
#include "fighters/weapons/handlers/BaseRoleWeaponHandler.h"

#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"

namespace Zor {

void BaseRoleWeaponHandler::Init(RoleWeapon* weapon) {
    rWeapon = weapon;
    role = weapon ? weapon->role() : nullptr;
}

bool BaseRoleWeaponHandler::CanStartAtk() {
    return true;
}

bool BaseRoleWeaponHandler::TryStartAtk() {
    return false;
}

void BaseRoleWeaponHandler::OnStartAtk() {}

void BaseRoleWeaponHandler::OnEndAtk() {}

} // namespace Zor
