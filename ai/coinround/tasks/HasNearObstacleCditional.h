#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Coin tree condition: success when something on the block layer is within a character and a half's
// radius of the character's root.
class HasNearObstacleCditional : public NewRoleTask<engine::behavior::Conditional> {
public:
    // The checked radius, in character radii.
    static constexpr float kObstacleRadii = 1.5f;

    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
