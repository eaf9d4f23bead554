/*
 * Finds the character behind a tree variable and reads its decision data, flat position and flat
 * facing for the fighter tasks.
 */
#include "ai/tasks/NewRoleTask.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/scene/Transform.h"

namespace Zor {

// An object of another type fails the cast and gives null, just like an empty variable.
Role* TaskRoleOf(const engine::behavior::SharedObject* self) {
    return self ? dynamic_cast<Role*>(self->Value.get()) : nullptr;
}

RoleAIVariables* TaskAIVariablesOf(Role* role) {
    return role && role->rAI ? &role->rAI->aiVariables : nullptr;
}

namespace {

const engine::Transform& RootOf(const Role& role) {
    return role.rCurPosRoot ? *role.rCurPosRoot : *role.transform();
}

} // namespace

glm::vec3 TaskFlatPositionOf(const Role& role) {
    return Framework::MathUtil::ClearY(RootOf(role).position());
}

// Height is dropped before normalizing: a tilted (0.6, 0.8, 0) becomes (1, 0, 0), while the other
// order would leave a length of 0.6.
glm::vec3 TaskFlatForwardOf(const Role& role) {
    return Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(RootOf(role).forward()));
}

} // namespace Zor
