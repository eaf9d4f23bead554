#pragma once

#include "ai/controller/RoleAIType.h"

#include <memory>

namespace Zor {

class BaseRoleAIHandler;

// Makes the AI handler of each AI kind; made once by the main object and reached as Main::aiMng.
class AIMng {
public:
    // A new handler for the kind on every call; null for a kind without one.
    std::shared_ptr<BaseRoleAIHandler> GetRoleAIHandler(RoleAIType type) const;
};

} // namespace Zor
