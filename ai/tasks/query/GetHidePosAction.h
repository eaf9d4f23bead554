#pragma once

#include "ai/tasks/query/RoleTargetQueryAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Zor {

// Finds a point behind a wall near the character, as seen from the target, that the character can walk
// towards, and hands the path there to the controller. Fails when there is none.
class GetHidePosAction : public RoleTargetQueryAction {
public:
    // Walls gathered in one search, room made once.
    static constexpr size_t kObstacleCapacity = 60;

    GetHidePosAction() : RoleTargetQueryAction("target") { obstacles_.reserve(kObstacleCapacity); }

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // How far around the character walls are looked for.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> findRadius;
    // Output: the hiding point.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> resultPos;

private:
    std::vector<engine::Ref<engine::GameObject>> obstacles_;
};

} // namespace Zor
