/*
 * Runs a composite's children in order until one gives an answer that ends the walk.
 */
#include "engine/behavior/Composite.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Sequence)
ENGINE_REGISTER_TASK(Selector)

TaskStatus Composite::RunWhile(TaskStatus goOn) {
    while (current_ < children().size()) {
        TaskStatus status = children()[current_]->Run(trace());
        // current_ stays on this child, so a later call resumes here unless it is reset in
        // between.
        if (status != goOn) {
            return status;
        }
        ++current_;
    }
    return goOn;
}

} // namespace engine::behavior
