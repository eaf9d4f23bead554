#include "ai/tasks/NewRoleEatItemCdtional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/rules/GameRuleMng.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleEatItemCdtional)

namespace {

// Below this many fighters left, a fighter always goes for an item it sees.
constexpr int kFewFightersLeft = 3;
// Each item buff carried lowers the chance by this much.
constexpr float kBuffRatioDecrease = 0.5f;
constexpr float kBuffRatioOffset = 0.01f;

} // namespace

engine::behavior::TaskStatus NewRoleEatItemCdtional::OnUpdate() {
    RoleAIVariables* variables = AIVariables();
    if (!variables) {
        return Answer(false);
    }
    const int lastCount = variables->lastInViewItemsCdtionalCount;
    variables->lastInViewItemsCdtionalCount = variables->inViewItemsCount;
    if (variables->inViewItemsCount == 0) {
        return Answer(false);
    }
    const RoleAI& ai = *selfValue->rAI;
    if (ai.aiAction == RoleAIAction::EatItem && ai.targetItem && !ai.targetItem->Eaten) {
        return Answer(true);
    }
    // A roll only when what is in view has changed, so a refused item is not asked about every think.
    if (variables->inViewItemsCount == lastCount) {
        return Answer(false);
    }
    const GameRuleMng* rules = Main::Instance ? Main::Instance->gameRuleMng.get() : nullptr;
    const bool fewLeft = rules && rules->GetResumePlayerCount() < kFewFightersLeft;
    const float base =
        fewLeft ? 1.0f
                : variables->defaultEatItemRatio -
                      variables->eatItemRatioDecrease * static_cast<float>(variables->inViewRoleCount);
    const float lowered = std::clamp(
        static_cast<float>(selfValue->mapBuffCount) * kBuffRatioDecrease - kBuffRatioOffset, 0.0f, 1.0f);
    return Answer(engine::Random::Range(0.0f, 1.0f) < base - lowered);
}

} // namespace Zor
