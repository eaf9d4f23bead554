/*
 * Maps an AI kind to a newly built strategy object, which RoleAI then owns, initialises and asks
 * for its data. Nothing is cached, so two characters of one kind get separate handlers.
 */
#include "ai/controller/AIMng.h"

#include "ai/animals/LitAnimalAI.h"
#include "ai/animals/WildAnimalAI.h"
#include "ai/coinround/RoleBonusCoinAI.h"
#include "ai/controller/RoleNormalFightAI.h"

namespace Zor {

std::shared_ptr<BaseRoleAIHandler> AIMng::GetRoleAIHandler(RoleAIType type) const {
    switch (type) {
    case RoleAIType::NormalFight:
        return std::make_shared<RoleNormalFightAI>();
    case RoleAIType::BonusCoin:
        return std::make_shared<RoleBonusCoinAI>();
    case RoleAIType::LitAnimal:
        return std::make_shared<LitAnimalAI>();
    case RoleAIType::WildAnimal:
        return std::make_shared<WildAnimalAI>();
    default:
        // RoleAIType::Null: a character that thinks for itself or not at all.
        return nullptr;
    }
}

} // namespace Zor
