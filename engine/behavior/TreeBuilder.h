#pragma once

#include "engine/behavior/TreeInstance.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::behavior {

class BehaviorTree;
class ParentTask;

// Builds a tree's tasks and variables from the asset's JSON. A broken asset (unknown task type or
// field, a value of the wrong type, a variable of the wrong type or name) is one error line naming
// the asset, the node and the field, and no tree.
class TreeBuilder {
public:
    static std::unique_ptr<TreeInstance> Build(const nlohmann::json& document, const std::string& assetName,
                                               BehaviorTree* owner);

    // Plumbing for the build: a task's identity and its place under its parent.
    static void Prepare(BehaviorTask& task, BehaviorTree* owner, std::string typeName, std::string nodeName);
    static void AddChild(ParentTask& parent, BehaviorTask* child);
};

} // namespace engine::behavior
