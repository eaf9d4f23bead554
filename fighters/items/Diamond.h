#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace Zor {

class DiamondPoolObj;

// A diamond on the arena. Only its link to the pool entry that owns it lives here so far; picking
// it up comes with the other pickups.
class Diamond : public engine::Behaviour {
public:
    // The diamond-pool entry that owns this diamond; empty for a diamond placed in a scene.
    std::weak_ptr<DiamondPoolObj> poolObj;
};

} // namespace Zor
