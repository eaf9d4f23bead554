#pragma once

#include "fighters/ragdoll/anim/PhysicsAnimFrameCfg.h"

#include "engine/serial/Fields.h"

#include <vector>

namespace Zor {

// A ragdoll animation played by physics: a timed list of per-bone joint frames.
struct PhysicsAnim {
    void Fields(engine::FieldVisitor& v) {
        v("loop", loop);
        v("frameConfigs", frameConfigs);
    }

    // Starts again at the first frame after the last.
    bool loop = false;
    // The frames in playing order.
    std::vector<PhysicsAnimFrameCfg> frameConfigs;
};

} // namespace Zor
