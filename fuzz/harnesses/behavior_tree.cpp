#include "FuzzSupport.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"
#include "engine/scene/GameObject.h"

// A behaviour-tree asset, read as a tree component loads it, then a tree of tasks built from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::shared_ptr<engine::behavior::BehaviorTreeAsset> asset = engine::behavior::BehaviorTreeAsset::Decode(
        "Assets/ABData/BehaviorTree/Fuzz.asset", fuzz::Text(data, size));
    if (asset) {
        auto* tree = engine::GameObject::Create("Fuzz")->AddComponent<engine::behavior::BehaviorTree>();
        tree->startWhenEnabled = false;
        tree->SetExternalBehavior(asset);
    }
    fuzz::ResetScene();
    return 0;
}
