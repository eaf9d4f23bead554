/*
 * Formats a recorded tick with two spaces per depth level, so depth 2 starts after four; the
 * traced tasks must still exist, as their names are read here.
 */
#include "engine/behavior/TickTrace.h"

#include "engine/behavior/BehaviorTask.h"

namespace engine::behavior {

std::vector<std::string> TickTrace::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        lines.push_back(std::string(static_cast<size_t>(entry.depth) * 2, ' ') + entry.task->nodeName() +
                        ": " + ToString(entry.status));
    }
    return lines;
}

} // namespace engine::behavior
