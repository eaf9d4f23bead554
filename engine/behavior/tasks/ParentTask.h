#pragma once

#include "engine/behavior/BehaviorTask.h"
#include <cstddef>
#include <vector>

namespace engine::behavior {

// A task with children, run in their asset order.
class ParentTask : public BehaviorTask {
public:
    const std::vector<BehaviorTask*>& children() const { return children_; }
    // How many children the type takes at most.
    virtual size_t MaxChildren() const = 0;

private:
    friend class TreeBuilder;

    std::vector<BehaviorTask*> children_;
};

} // namespace engine::behavior
