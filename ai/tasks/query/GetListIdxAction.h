#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Walks an object list one entry per run: the entry at index goes to result and index moves on; past
// the end, one failing run puts index back to the start. A tree starting over starts the list over.
class GetListIdxAction : public engine::behavior::Action {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;
    void OnBehaviorRestart() override { index->Value = 0; }

    engine::behavior::SharedRef<engine::behavior::SharedObjectList> list;
    // Read and written: the entry the next run takes.
    engine::behavior::SharedRef<engine::behavior::SharedInt> index;
    // Output: the entry taken; none past the end.
    engine::behavior::SharedRef<engine::behavior::SharedObject> result;
};

} // namespace Zor
