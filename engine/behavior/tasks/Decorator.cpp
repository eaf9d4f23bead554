/*
 * Forwards a run to the first child, settling the childless case before front() could touch an
 * empty vector.
 */
#include "engine/behavior/tasks/Decorator.h"

namespace engine::behavior {

TaskStatus Decorator::RunChild() {
    return children().empty() ? TaskStatus::Failure : children().front()->Run(trace());
}

} // namespace engine::behavior
