/*
 * Gives the AI states their shared access to the character, its controller and its path follower.
 * The controller is looked up through the character on each call instead of being stored, so a
 * state notices when either is gone, and the clearing helpers then do nothing.
 */
#include "ai/states/RoleAIStateBase.h"

#include "ai/controller/RoleAI.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/states/RoleAIFSM.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/scene/Transform.h"

namespace Zor {

RoleAIStateBase::RoleAIStateBase(int stateId, RoleAIFSM* machine)
    : StateBase(stateId), fsm(machine), role(machine ? machine->role : nullptr) {}

RoleAI* RoleAIStateBase::Ai() const {
    return role ? role->rAI.get() : nullptr;
}

void RoleAIStateBase::ClearPathMoveData() const {
    if (RoleAI* ai = Ai(); ai && ai->pathFinder) {
        ai->pathFinder->ClearMoveData();
    }
}

void RoleAIStateBase::ClearTargets() const {
    if (RoleAI* ai = Ai()) {
        ai->targetRole = nullptr;
        ai->targetItem = nullptr;
    }
}

glm::vec3 RoleAIStateBase::NavPositionOf(const Role* character) {
    if (!character) {
        return glm::vec3(0.0f);
    }
    // The controller's own ground point comes first, so that distances and directions between
    // characters are measured on the mesh and not from the body's root.
    if (const RoleAI* ai = character->rAI.get()) {
        return ai->navPosition;
    }
    return character->rCurPosRoot ? character->rCurPosRoot->position() : glm::vec3(0.0f);
}

glm::vec3 RoleAIStateBase::FlatDir(const glm::vec3& v) {
    // For example (3, 5, 4) loses its height and becomes (0.6, 0, 0.8).
    const glm::vec3 flat = Framework::MathUtil::Normalize(glm::vec3(v.x, 0.0f, v.z));
    return flat == glm::vec3(0.0f) ? glm::vec3(0.0f, 0.0f, 1.0f) : flat;
}

} // namespace Zor
