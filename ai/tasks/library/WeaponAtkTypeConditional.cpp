/*
 * Looks up the held weapon's data in OnStart and compares its attack type with the asset's choice
 * in OnUpdate.
 */
#include "ai/tasks/library/WeaponAtkTypeConditional.h"

#include "data/static/SDWeapon.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(WeaponAtkTypeConditional)

void WeaponAtkTypeConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit.Enum("matchType", matchType,
               {{"Null", WeaponAtkType::Null}, {"Self", WeaponAtkType::Self}, {"Bullet", WeaponAtkType::Bullet}});
}

void WeaponAtkTypeConditional::OnStart() {
    NewRoleTask::OnStart();
    const RoleWeapon* holder = selfValue ? selfValue->rWeapon.get() : nullptr;
    Weapon* weapon = holder ? holder->GetCurWeapon() : nullptr;
    // Assigned on every start, so an unarmed run clears the pointer left by an earlier one.
    data = weapon ? weapon->GetWeaponData() : nullptr;
}

engine::behavior::TaskStatus WeaponAtkTypeConditional::OnUpdate() {
    // The row keeps the type as an int, hence the cast. Without a weapon or a row the answer is
    // false, even when matchType is Null.
    return Answer(data && data->sdWeapon && data->sdWeapon->atkType == static_cast<int>(matchType));
}

} // namespace Zor
