/*
 * Rolls anew on each update against a threshold from the tree, so repeated updates can answer
 * differently.
 */
#include "ai/tasks/library/RandomConditional.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/core/Random.h"

namespace Zor {

ENGINE_REGISTER_TASK(RandomConditional)

void RandomConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    visit("truePercent", truePercent, kDefaultTruePercent);
}

engine::behavior::TaskStatus RandomConditional::OnUpdate() {
    // A higher threshold means fewer successes: 0.8 passes about one roll in five.
    return engine::Random::value() >= truePercent->Value ? engine::behavior::TaskStatus::Success
                                                         : engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
