#include "ai/tasks/query/GetResumePlayerCountAction.h"

#include "game/Main.h"
#include "game/rules/GameRuleMng.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetResumePlayerCountAction)

engine::behavior::TaskStatus GetResumePlayerCountAction::OnUpdate() {
    // Outside a round (no rule manager) nobody is in play.
    const GameRuleMng* rules = Main::Instance ? Main::Instance->gameRuleMng.get() : nullptr;
    count->Value = rules ? rules->GetResumePlayerCount() : 0;
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
