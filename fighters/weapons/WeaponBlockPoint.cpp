/*
 * Serializes the block point's weapon reference under the key "weapon" and registers the component
 * with the engine.
 */
#include "fighters/weapons/WeaponBlockPoint.h"

#include "fighters/weapons/Weapon.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void WeaponBlockPoint::Fields(engine::FieldVisitor& visitor) {
    visitor("weapon", weapon);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponBlockPoint)
