#pragma once

#include "framework/tools/PlayerItem.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Framework {

// An editor example holding a list of player items; it does nothing.
class TargetExample : public engine::Component {
public:
    std::vector<PlayerItem> playerItems;

    void Fields(engine::FieldVisitor& v) override { v("playerItems", playerItems); }
};

} // namespace Framework
