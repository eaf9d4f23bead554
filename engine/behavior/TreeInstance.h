#pragma once

#include "engine/behavior/BehaviorTask.h"
#include "engine/behavior/SharedVariable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::behavior {

// The tasks and variables of one tree, built from its asset for one tree component.
class TreeInstance {
public:
    // The tasks in asset order, parents before their children; the first is the root.
    const std::vector<std::unique_ptr<BehaviorTask>>& tasks() const { return tasks_; }
    BehaviorTask* root() const { return tasks_.empty() ? nullptr : tasks_.front().get(); }
    // The tree's named variables; null for a name it has none of.
    SharedVariable* FindVariable(std::string_view name) const;
    const std::vector<std::unique_ptr<SharedVariable>>& variables() const { return variables_; }

private:
    friend class TreeBuildRun;

    std::vector<std::unique_ptr<BehaviorTask>> tasks_;
    std::vector<std::unique_ptr<SharedVariable>> variables_;
    // Values of single tasks' fields that the asset did not bind to a tree variable.
    std::vector<std::unique_ptr<SharedVariable>> ownValues_;
};

} // namespace engine::behavior
