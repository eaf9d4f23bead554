#pragma once

#include "ai/tasks/NewRoleTask.h"

namespace Zor {

// A tree task about the AI's own character and another one: the other is read from its variable each
// time the task starts, since a query before it may have just chosen it.
template <class Base> class RoleTargetTask : public NewRoleTask<Base> {
public:
    // targetField names the variable in the asset ("targetRole" for most tasks).
    explicit RoleTargetTask(const char* targetField = "targetRole") : targetField_(targetField) {}

    void Fields(engine::behavior::TaskFieldVisitor& visit) override {
        NewRoleTask<Base>::Fields(visit);
        visit(targetField_, targetRole);
    }
    void OnStart() override {
        NewRoleTask<Base>::OnStart();
        targetValue = TaskRoleOf(targetRole.get());
    }

    // The tree variable holding the other character.
    engine::behavior::SharedRef<engine::behavior::SharedObject> targetRole;
    // The other character, taken at start; null when the variable holds none.
    engine::Ref<Role> targetValue;

private:
    const char* targetField_;
};

} // namespace Zor
