#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

#include <array>

namespace Zor {

// Sends the character along the path a query left in its controller to the item it chose, eating
// being its intention.
class RoleEatItemAction : public NewRoleTask<engine::behavior::Action> {
public:
    // The most corners read of the stored path.
    static constexpr int kCornerCount = 25;

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the item walked to.
    engine::behavior::SharedRef<engine::behavior::SharedObject> targetItem;
    // The stored path's corners of the last run.
    std::array<glm::vec3, kCornerCount> corners{};
};

} // namespace Zor
