/*
 * Gives the name of a task status for trace lines; a value outside the enumeration also comes out
 * as Inactive.
 */
#include "engine/behavior/TaskStatus.h"

namespace engine::behavior {

const char* ToString(TaskStatus status) {
    switch (status) {
    case TaskStatus::Success:
        return "Success";
    case TaskStatus::Failure:
        return "Failure";
    case TaskStatus::Running:
        return "Running";
    case TaskStatus::Inactive:
        break;
    }
    return "Inactive";
}

} // namespace engine::behavior
