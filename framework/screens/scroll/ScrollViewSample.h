#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

// Builds a sixteen-cell list on the snapping list of its own object when started.
class ScrollViewSample final : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace Framework
