#include "ai/controller/AIMng.h"

#include "ai/coinround/RoleBonusCoinAI.h"
#include "ai/controller/RoleNormalFightAI.h"

namespace Zor {

std::shared_ptr<BaseRoleAIHandler> AIMng::GetRoleAIHandler(RoleAIType type) const {
    switch (type) {
    case RoleAIType::NormalFight:
        return std::make_shared<RoleNormalFightAI>();
    case RoleAIType::BonusCoin:
        return std::make_shared<RoleBonusCoinAI>();
    default:
        // The animals' handlers come with their own kinds' AI; until then those characters stand
        // without one.
        return nullptr;
    }
}

} // namespace Zor
