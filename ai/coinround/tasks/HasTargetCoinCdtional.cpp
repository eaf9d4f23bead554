/*
 * Weighs the coins ahead of the character against a threshold worked out afresh on each update,
 * because it depends on how many coins the arena holds at that moment.
 */
#include "ai/coinround/tasks/HasTargetCoinCdtional.h"

#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"
#include "game/coinround/GRBattleCoinPlus.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/scene/Transform.h"

namespace Zor {

ENGINE_REGISTER_TASK(HasTargetCoinCdtional)

void HasTargetCoinCdtional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit("minTargetCount", minTargetCount);
}

engine::behavior::TaskStatus HasTargetCoinCdtional::OnUpdate() {
    Role* role = selfValue.get();
    if (!role || !role->rCurPosRoot) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Late in a round the arena empties: holding out for minTargetCount would leave the last coins.
    const GRBattleCoinPlus* round = GRBattleCoinPlus::Current();
    const int onArena = round ? round->canEatCoinCount() : 0;
    // With minTargetCount 5 and 8 coins left, the value must exceed 5; with 5 or fewer left the
    // threshold is 0. No current round counts as 0 coins.
    const int threshold = minTargetCount->Value < onArena ? minTargetCount->Value : 0;
    int value = 0;
    BonusCoinAIUtil::GetRoleTargetBattleCoins(
        role, Framework::MathUtil::ClearY(role->rCurPosRoot->forward()), BonusCoinAIUtil::targetCoins, value);
    return Answer(value > threshold);
}

} // namespace Zor
