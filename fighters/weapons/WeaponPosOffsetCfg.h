#pragma once

#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>
#include <string>

namespace Zor {

// The local offset one weapon takes on one attach point, set on the character templates.
struct WeaponPosOffsetCfg {
    void Fields(engine::FieldVisitor& visitor) {
        visitor("weaponID", weaponID);
        visitor("offset", offset);
    }

    // The weapon this offset is for.
    std::string weaponID;
    // Its local position on the attach point.
    glm::vec3 offset{0.0f};
};

} // namespace Zor
