#include "ai/tasks/NewRoleHideCdtional.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleHideCdtional)

engine::behavior::TaskStatus NewRoleHideCdtional::OnUpdate() {
    const RoleAIVariables* variables = AIVariables();
    if (!variables || variables->inViewRoleCount == 0 || selfValue->IsOutside) {
        return Answer(false);
    }
    const MapManager* map = Main::Instance ? Main::Instance->mapMng.get() : nullptr;
    const bool nearEdge = map && variables->edgeDistance <= map->nearEdgeDistance;
    // A fighter a player steers hides once enough others see it, so it is not ganged up on.
    const bool outnumbered = selfValue->GetPlayer() && selfValue->controlledByPlayer &&
                             variables->inViewRoleCount >= variables->threatenPlayerCount;
    return Answer(nearEdge || outnumbered || variables->threaten >= AIConst::maxThreaten);
}

} // namespace Zor
