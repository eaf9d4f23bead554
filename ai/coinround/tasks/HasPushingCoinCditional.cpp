/*
 * Asks the coin utility for the value of the coins the character is pushing, lending it the coin
 * part's tempPushingCoins list, and fails when there is no such part.
 */
#include "ai/coinround/tasks/HasPushingCoinCditional.h"

#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"
#include "game/coinround/RoleBonusCoinPlus.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(HasPushingCoinCditional)

void HasPushingCoinCditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit("minPushingCount", minPushingCount);
}

engine::behavior::TaskStatus HasPushingCoinCditional::OnUpdate() {
    Role* role = selfValue.get();
    RoleBonusCoinPlus* part = role ? role->rBonusCoin.get() : nullptr;
    if (!part) {
        return engine::behavior::TaskStatus::Failure;
    }
    int value = 0;
    BonusCoinAIUtil::GetRolePushingBattleCoins(role, part->tempPushingCoins, value);
    // Reaching the minimum is enough: with minPushingCount 5 a value of 5 passes.
    return Answer(value >= minPushingCount->Value);
}

} // namespace Zor
