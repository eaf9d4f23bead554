#include "ai/tasks/query/GetListIdxAction.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetListIdxAction)

void GetListIdxAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    visit("list", list);
    visit("index", index);
    visit("result", result);
}

engine::behavior::TaskStatus GetListIdxAction::OnUpdate() {
    const auto& entries = list->Value;
    int& at = index->Value;
    // A negative index (another task may write it) is out of range like one past the end.
    if (at >= 0 && static_cast<size_t>(at) < entries.size()) {
        result->Value = entries[static_cast<size_t>(at)];
        ++at;
    } else {
        result->Value = nullptr;
        at = 0;
    }
    return result->Value ? engine::behavior::TaskStatus::Success : engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
