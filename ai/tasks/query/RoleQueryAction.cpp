/*
 * Gives the query tasks their common access to the character's controller, to positions and to the
 * round's characters. Missing links end in null, an empty span or no action, so derived tasks need
 * no checks of their own.
 */
#include "ai/tasks/query/RoleQueryAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/Transform.h"

namespace Zor {

RoleAI* RoleQueryAction::Controller() const {
    return selfValue ? selfValue->rAI.get() : nullptr;
}

void RoleQueryAction::HandPath(const engine::NavMeshPath& path) const {
    if (RoleAI* ai = Controller()) {
        ai->tempTargetPath = path;
    }
}

glm::vec3 RoleQueryAction::PositionOf(const Role& role) {
    return role.RootPosition();
}

glm::vec3 RoleQueryAction::FlatPositionOf(const Role& role) {
    return Framework::MathUtil::ClearY(PositionOf(role));
}

// The span only views the manager's list, so it must not be kept past a change to that list.
std::span<const engine::Ref<Role>> RoleQueryAction::AliveRoles() {
    const GameResMng* spawning = Main::Instance ? Main::Instance->gameResMng.get() : nullptr;
    return spawning ? std::span<const engine::Ref<Role>>(spawning->aliveRoles)
                    : std::span<const engine::Ref<Role>>();
}

std::vector<engine::Ref<Role>>
RoleQueryAction::RolesIn(std::span<const engine::Ref<engine::Object>> objects) {
    std::vector<engine::Ref<Role>> roles;
    roles.reserve(objects.size());
    for (const engine::Ref<engine::Object>& object : objects) {
        // The cast of a null entry gives null too, so empty references drop out here as well.
        if (auto* role = dynamic_cast<Role*>(object.get())) {
            roles.emplace_back(role);
        }
    }
    return roles;
}

void RoleQueryAction::Publish(const std::vector<engine::Ref<Role>>& roles,
                              engine::behavior::SharedObjectList& list, engine::behavior::SharedInt& count) {
    // Replaces what an earlier run left in the list, so list and count agree.
    list.Value.assign(roles.begin(), roles.end());
    count.Value = static_cast<int>(roles.size());
}

} // namespace Zor
