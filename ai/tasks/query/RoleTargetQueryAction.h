#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// A query action about its character and a second one, read from the tree variable of the task's chosen
// field name; both are taken when the tree wakes the task and again each time it starts.
class RoleTargetQueryAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnAwake() override;
    void OnStart() override;

    // The tree variable holding the other character.
    engine::behavior::SharedRef<engine::behavior::SharedObject> target;
    // The other character; null when the variable holds none or no character.
    engine::Ref<Role> targetValue;

protected:
    explicit RoleTargetQueryAction(const char* targetField) : targetField_(targetField) {}

private:
    const char* targetField_;
};

} // namespace Zor
