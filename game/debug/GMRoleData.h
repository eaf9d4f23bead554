#pragma once

#include "engine/serial/Fields.h"

#include <string>

namespace Zor {

// One local player of a multi-player test: the character it plays and the depth of its camera.
struct GMRoleData {
    void Fields(engine::FieldVisitor& visitor) {
        visitor("roleID", roleID);
        visitor("cameraLayer", cameraLayer);
    }

    // The role id of the player's character.
    std::string roleID;
    // The depth of the player's camera.
    int cameraLayer = 0;
};

} // namespace Zor
