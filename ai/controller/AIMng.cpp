#include "ai/controller/AIMng.h"

#include "ai/controller/BaseRoleAIHandler.h"

namespace Zor {

std::shared_ptr<BaseRoleAIHandler> AIMng::GetRoleAIHandler(RoleAIType type) const {
    (void)type;
    return nullptr;
}

} // namespace Zor
