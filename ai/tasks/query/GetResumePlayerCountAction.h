#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Writes how many fighters of the round are still in play; always success.
class GetResumePlayerCountAction : public engine::behavior::Action {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override { visit("count", count); }
    engine::behavior::TaskStatus OnUpdate() override;

    // Output.
    engine::behavior::SharedRef<engine::behavior::SharedInt> count;
};

} // namespace Zor
