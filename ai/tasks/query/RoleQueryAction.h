#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {
class NavMeshPath;
}

namespace Zor {

class RoleAI;

// A tree action that asks the agent queries something about its character and writes the answers into
// tree variables. It takes its character anew each time it starts, so a "self" changed or emptied since
// the last run counts; an object that is not a character counts as none.
class RoleQueryAction : public NewRoleTask<engine::behavior::Action> {
public:
    void OnStart() override { selfValue = TaskRoleOf(self.get()); }

protected:
    // The character's controller; null without a character or controller.
    RoleAI* Controller() const;
    // Hands the path to the controller for the move tasks to follow; nothing without a controller.
    void HandPath(const engine::NavMeshPath& path) const;

    // Where a character stands for the AI: its current root, else its object.
    static glm::vec3 PositionOf(const Role& role);
    static glm::vec3 FlatPositionOf(const Role& role);
    // The characters in play of this round; none without a spawning manager.
    static std::span<const engine::Ref<Role>> AliveRoles();
    // The characters of an object list; entries that are not characters are left out.
    static std::vector<engine::Ref<Role>> RolesIn(std::span<const engine::Ref<engine::Object>> objects);
    // Writes the characters into an object list and their count.
    static void Publish(const std::vector<engine::Ref<Role>>& roles, engine::behavior::SharedObjectList& list,
                        engine::behavior::SharedInt& count);
};

} // namespace Zor
