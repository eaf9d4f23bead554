#pragma once

#include "ai/controller/RoleAIAction.h"

#include "engine/behavior/TaskFieldVisitor.h"

namespace Zor {

// Declares a task field holding an AI intention, written by its name in tree assets ("Attack").
void RoleAIActionField(engine::behavior::TaskFieldVisitor& visit, const char* name, RoleAIAction& action);

} // namespace Zor
