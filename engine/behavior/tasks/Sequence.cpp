/*
 * Registers Sequence, whose walk past succeeding children is Composite::RunWhile.
 */
#include "engine/behavior/tasks/Sequence.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Sequence)

} // namespace engine::behavior
