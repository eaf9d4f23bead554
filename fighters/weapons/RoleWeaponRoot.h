#pragma once

#include "fighters/weapons/WeaponPosOffsetCfg.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class FieldVisitor;
class Transform;
} // namespace engine

namespace Zor {

// One attach point of a character: the bone it sits on, the object a held weapon becomes a child of,
// and the per-weapon offsets on it. A list of them is set on the character's template.
struct RoleWeaponRoot {
    void Fields(engine::FieldVisitor& visitor);

    // Bone index (Const) of this attach point.
    int32_t partIdx = 0;
    // The attach point: a held weapon becomes its child.
    engine::Ref<engine::Transform> root;
    // Local offsets of particular weapons on this point.
    std::vector<WeaponPosOffsetCfg> posOffsetConfigsList;
    // A held weapon occupies this point.
    bool hasWeapon = false;
};

} // namespace Zor
