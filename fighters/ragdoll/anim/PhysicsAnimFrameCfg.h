#pragma once

#include "fighters/ragdoll/anim/PhyAnimAPRPartCfg.h"

#include "engine/serial/Fields.h"

#include <vector>

namespace Zor {

// One timed frame of a physics animation: per-bone joint targets, drives and pushes.
struct PhysicsAnimFrameCfg {
    void Fields(engine::FieldVisitor& v) {
        v("frameTime", frameTime);
        v("aprPartCfgs", aprPartCfgs);
    }

    // Seconds the frame lasts; 0 or less: until the animation is stopped.
    float frameTime = 0;
    // The bones' settings, applied in list order.
    std::vector<PhyAnimAPRPartCfg> aprPartCfgs;
};

} // namespace Zor
