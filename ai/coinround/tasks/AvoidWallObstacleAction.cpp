/*
 * Turns the character from a wall toward the arena's centre in a single tick. It fails only
 * without a character or controller; with no known centre it still succeeds, having dropped the
 * path and set the intention.
 */
#include "ai/coinround/tasks/AvoidWallObstacleAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/scene/Transform.h"

namespace Zor {

ENGINE_REGISTER_TASK(AvoidWallObstacleAction)

engine::behavior::TaskStatus AvoidWallObstacleAction::OnUpdate() {
    Role* role = selfValue.get();
    RoleAI* ai = role ? role->rAI.get() : nullptr;
    if (!ai) {
        return engine::behavior::TaskStatus::Failure;
    }
    ai->StopDestination();
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    if (map && map->centerPoint && role->rCurPosRoot) {
        // Centre minus position points inward: from (6, 0, 0) with the centre at the origin the
        // direction is (-6, 0, 0).
        ai->SetMoveDir(map->centerPoint->position() - role->rCurPosRoot->position());
    }
    ai->SetAIAction(RoleAIAction::Hide);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
