#pragma once

#include "fighters/bodyparts/BodyPartConnectedData.h"

#include "engine/serial/Fields.h"

#include <string>
#include <vector>

namespace Zor {

// What a limb pick-up grafts onto a character, and whether the grafted limbs hit.
struct BodyPartData {
    // The pick-up's item id.
    std::string itemID;
    // The limbs it grafts.
    std::vector<BodyPartConnectedData> connectedDatasList;
    // The limb hits while its holder attacks.
    bool canAtk = false;
    // The weapon whose numbers the limb's hits use.
    std::string weaponID;

    void Fields(engine::FieldVisitor& visitor) {
        visitor("itemID", itemID);
        visitor("connectedDatasList", connectedDatasList);
        visitor("canAtk", canAtk);
        visitor("weaponID", weaponID);
    }
};

} // namespace Zor
