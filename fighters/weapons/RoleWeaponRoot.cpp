/*
 * Passes the template-set members of an attach point to the visitor; hasWeapon is left out.
 */
#include "fighters/weapons/RoleWeaponRoot.h"

#include "engine/serial/Fields.h"

namespace Zor {

void RoleWeaponRoot::Fields(engine::FieldVisitor& visitor) {
    visitor("partIdx", partIdx);
    visitor("root", root);
    visitor("posOffsetConfigsList", posOffsetConfigsList);
}

} // namespace Zor
