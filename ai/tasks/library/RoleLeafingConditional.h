#pragma once

#include "ai/tasks/NewRoleLeafingCdtional.h"

namespace Zor {

// The older trees' name for the dropping-in test: success while the character drops into the arena.
class RoleLeafingConditional : public NewRoleLeafingCdtional {};

} // namespace Zor
