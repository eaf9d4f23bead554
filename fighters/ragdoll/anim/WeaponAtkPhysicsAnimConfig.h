#pragma once

#include "fighters/ragdoll/anim/PhysicsAnim.h"

#include "engine/serial/Fields.h"

#include <string>

namespace Zor {

// The attack animation a character plays on its Atk channel with one weapon.
struct WeaponAtkPhysicsAnimConfig {
    void Fields(engine::FieldVisitor& v) {
        v("itemID", itemID);
        v("anim", anim);
    }

    // The weapon's SDWeapon id.
    std::string itemID;
    // The attack animation for that weapon.
    PhysicsAnim anim;
};

} // namespace Zor
