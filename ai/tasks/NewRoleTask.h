#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskStatus.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Zor {

class Role;
class RoleAIVariables;

// The character a task's "self" variable holds; null when it holds nothing or no character.
Role* TaskRoleOf(const engine::behavior::SharedObject* self);
// The decision data of the character's controller; null without a character or controller.
RoleAIVariables* TaskAIVariablesOf(Role* role);
// Where the character stands and which way it faces, on the flat (y = 0): by its root bone, or by its
// object while it has none. The facing is a unit vector, zero when it points straight up or down.
glm::vec3 TaskFlatPositionOf(const Role& role);
glm::vec3 TaskFlatForwardOf(const Role& role);

// A fighter tree task: it reads its character from the tree's "self" variable when the tree wakes it.
// Base is the runtime's action or conditional base.
template <class Base> class NewRoleTask : public Base {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override { visit("self", self); }
    void OnAwake() override { selfValue = TaskRoleOf(self.get()); }
    // The handler may fill "self" after the tree woke its tasks: a task without its character looks again.
    void OnStart() override {
        if (!selfValue) {
            selfValue = TaskRoleOf(self.get());
        }
    }

protected:
    // The character's decision data; null when there is no character or it has no controller.
    RoleAIVariables* AIVariables() const { return TaskAIVariablesOf(selfValue.get()); }
    static engine::behavior::TaskStatus Answer(bool success) {
        return success ? engine::behavior::TaskStatus::Success : engine::behavior::TaskStatus::Failure;
    }

public:
    // The tree variable holding the character.
    engine::behavior::SharedRef<engine::behavior::SharedObject> self;
    // The character, taken at awake; null when self holds none.
    engine::Ref<Role> selfValue;
};

} // namespace Zor
