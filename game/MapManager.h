#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// The round's arena: its edge and size, set on the scene's configuration object.
class MapManager : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The arena's radius in world units.
    float radius = 0;
};

} // namespace Zor
