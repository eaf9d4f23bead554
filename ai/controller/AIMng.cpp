#include "ai/controller/AIMng.h"

#include "ai/animals/LitAnimalAI.h"
#include "ai/animals/WildAnimalAI.h"
#include "ai/controller/RoleNormalFightAI.h"

namespace Zor {

std::shared_ptr<BaseRoleAIHandler> AIMng::GetRoleAIHandler(RoleAIType type) const {
    switch (type) {
    case RoleAIType::NormalFight:
        return std::make_shared<RoleNormalFightAI>();
    case RoleAIType::LitAnimal:
        return std::make_shared<LitAnimalAI>();
    case RoleAIType::WildAnimal:
        return std::make_shared<WildAnimalAI>();
    default:
        // The coin pusher's handler comes with the coin round's AI; until then it stands without one.
        return nullptr;
    }
}

} // namespace Zor
