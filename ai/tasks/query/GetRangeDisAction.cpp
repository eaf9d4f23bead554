/*
 * Measures a distance against two radii and writes the signed remainder; at either radius itself
 * the result is 0.
 */
#include "ai/tasks/query/GetRangeDisAction.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetRangeDisAction)

void GetRangeDisAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    visit("distance", distance);
    visit("minRadius", minRadius);
    visit("maxRadius", maxRadius);
    visit("resultDis", resultDis);
}

// With radii 2 and 5, a distance of 7 gives 2 and one of 1.5 gives -0.5.
engine::behavior::TaskStatus GetRangeDisAction::OnUpdate() {
    const float at = distance->Value;
    if (at >= maxRadius->Value) {
        resultDis->Value = at - maxRadius->Value;
    } else if (at <= minRadius->Value) {
        resultDis->Value = at - minRadius->Value;
    } else {
        resultDis->Value = 0;
    }
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
