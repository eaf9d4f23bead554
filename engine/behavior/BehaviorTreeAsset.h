#pragma once

#include "engine/assets/Asset.h"
#include "engine/behavior/TreeInstance.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::behavior {

class BehaviorTree;

// A behaviour tree as content: the JSON text of its nodes and variables, shipped as a text asset.
// It is checked when decoded, so a broken tree is refused once, at load, and never runs.
class BehaviorTreeAsset final : public Asset {
public:
    static std::shared_ptr<BehaviorTreeAsset> Decode(const std::string& path, std::string_view bytes);

    // A fresh set of tasks and variables for one tree component.
    std::unique_ptr<TreeInstance> Instantiate(BehaviorTree* owner) const;

private:
    nlohmann::json document_;
    // The path it was decoded under, for error lines.
    std::string name_;
};

} // namespace engine::behavior
