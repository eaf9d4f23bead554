/*
 * Decodes a behaviour tree from JSON text and later builds a separate copy of it for each
 * component, both through TreeBuilder from the kept document.
 */
#include "engine/behavior/BehaviorTreeAsset.h"

#include "engine/behavior/TreeBuilder.h"
#include "engine/core/Log.h"

namespace engine::behavior {

std::shared_ptr<BehaviorTreeAsset> BehaviorTreeAsset::Decode(const std::string& path,
                                                             std::string_view bytes) {
    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->name_ = path;
    asset->document_ = nlohmann::json::parse(bytes, nullptr, false);
    if (asset->document_.is_discarded()) {
        Log::Error("Behaviour tree '" + path + "': not valid JSON; the tree will not run");
        return nullptr;
    }
    // A trial build whose result is thrown away; it runs the tasks' OnReset and Fields with a null
    // owner, so both must cope without one.
    if (!TreeBuilder::Build(asset->document_, path, nullptr)) {
        return nullptr;
    }
    return asset;
}

std::unique_ptr<TreeInstance> BehaviorTreeAsset::Instantiate(BehaviorTree* owner) const {
    return TreeBuilder::Build(document_, path.empty() ? name_ : path, owner);
}

} // namespace engine::behavior
