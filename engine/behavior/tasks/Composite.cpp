/*
 * Walks the children from a saved index, so one tick can run several of them.
 */
#include "engine/behavior/tasks/Composite.h"

namespace engine::behavior {

TaskStatus Composite::RunWhile(TaskStatus goOn) {
    while (current_ < children().size()) {
        TaskStatus status = children()[current_]->Run(trace());
        if (status != goOn) {
            // current_ is not advanced here, so a Running child is the one run again next tick.
            return status;
        }
        ++current_;
    }
    return goOn;
}

} // namespace engine::behavior
