#include "ai/tasks/NewRoleTask.h"

#include "fighters/role/Role.h"

namespace Zor {

Role* TaskRoleOf(const engine::behavior::SharedObject* self) {
    return self ? dynamic_cast<Role*>(self->Value.get()) : nullptr;
}

} // namespace Zor
