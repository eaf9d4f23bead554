#pragma once

#include "engine/serial/AssetPath.h"
#include "engine/serial/Fields.h"

namespace Zor {

// One limb of a limb pick-up: the bone it replaces and the template grafted there.
struct BodyPartConnectedData {
    // The bone index (Const) the limb is grafted at.
    int connectedPartIdx = 0;
    // The limb template.
    engine::AssetPath bodyPref;

    void Fields(engine::FieldVisitor& visitor) {
        visitor("connectedPartIdx", connectedPartIdx);
        visitor("bodyPref", bodyPref);
    }
};

} // namespace Zor
