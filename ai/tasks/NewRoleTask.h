#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/core/Ref.h"

namespace Zor {

class Role;

// The character a task's "self" variable holds; null when it holds nothing or no character.
Role* TaskRoleOf(const engine::behavior::SharedObject* self);

// A fighter tree task: it reads its character from the tree's "self" variable when the tree wakes it.
// Base is the runtime's action or conditional base.
template <class Base> class NewRoleTask : public Base {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override { visit("self", self); }
    void OnAwake() override { selfValue = TaskRoleOf(self.get()); }

    // The tree variable holding the character.
    engine::behavior::SharedRef<engine::behavior::SharedObject> self;
    // The character, taken at awake; null when self holds none.
    engine::Ref<Role> selfValue;
};

} // namespace Zor
