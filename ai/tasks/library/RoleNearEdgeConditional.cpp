/*
 * Asks the map for the edge point nearest to the character and, when it is close enough, publishes
 * that point and the inward direction for later tasks. On failure both outputs keep their earlier
 * values, so they are meaningful only after a success.
 */
#include "ai/tasks/library/RoleNearEdgeConditional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleNearEdgeConditional)

void RoleNearEdgeConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit("edgePoint", edgePoint);
    visit("edgeNormal", edgeNormal);
}

engine::behavior::TaskStatus RoleNearEdgeConditional::OnUpdate() {
    const MapManager* map = Main::Instance ? Main::Instance->mapMng.get() : nullptr;
    if (!selfValue || !map) {
        return Answer(false);
    }
    const glm::vec3 position = TaskFlatPositionOf(*selfValue);
    float distance = 0;
    const glm::vec3 edge = Framework::MathUtil::ClearY(map->GetNearestEdgePoint(position, distance));
    // The limit itself is outside: if the sum were 2.5, a distance of 2.5 would fail and 2.4 would
    // pass.
    if (distance >= map->nearEdgeDistance + RoleAI::kRoleRadius) {
        return Answer(false);
    }
    edgePoint->Value = edge;
    edgeNormal->Value = Framework::MathUtil::Normalize(position - edge);
    return Answer(true);
}

} // namespace Zor
