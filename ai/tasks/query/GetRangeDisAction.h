#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Action.h"

namespace Zor {

// How far a distance lies outside a band: positive beyond the outer radius (as far as to close in),
// negative inside the inner one (as far as to back off), 0 within; always success.
class GetRangeDisAction : public engine::behavior::Action {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    engine::behavior::SharedRef<engine::behavior::SharedFloat> distance;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> minRadius;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> maxRadius;
    // Output.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> resultDis;
};

} // namespace Zor
