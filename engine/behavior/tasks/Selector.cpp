/*
 * Registers Selector, whose walk past failing children is Composite::RunWhile.
 */
#include "engine/behavior/tasks/Selector.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Selector)

} // namespace engine::behavior
