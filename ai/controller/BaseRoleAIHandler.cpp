/*
 * Holds what the AI kinds share: the link back to the controller, the loading of the behaviour
 * tree and the handing over of the character to it. Init has to come first, because the other
 * methods reach the character through rAI and do nothing, or return null, while it is unset.
 */
#include "ai/controller/BaseRoleAIHandler.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/LoaderFor.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Zor {

void BaseRoleAIHandler::Init(RoleAI* ai, const std::string& id) {
    rAI = ai;
    aiID = id;
}

void BaseRoleAIHandler::OnEndLeafing() {
    if (RoleAI* ai = rAI.get()) {
        ai->RandomSetConfusionDir(kLeafingConfusionLength);
    }
}

void BaseRoleAIHandler::SetTreeSelf() const {
    RoleAI* ai = rAI.get();
    // RoleAI fills behaviorTree before it calls Init on the handler, so the tree can be reached
    // from then on.
    if (engine::behavior::BehaviorTree* tree = ai ? ai->behaviorTree.get() : nullptr) {
        tree->SetVariableValue(kSelfVariable, ai->role.get());
    }
}

std::shared_ptr<const engine::behavior::BehaviorTreeAsset> BaseRoleAIHandler::LoadExtBehaviorTree() {
    const std::string name = GetExtBehaviorName();
    RoleAI* ai = rAI.get();
    // These cases return quietly; from here on a missing asset is logged as an error.
    if (name.empty() || !ai || !ai->gameObject()->GetComponent<engine::behavior::BehaviorTree>()) {
        return nullptr;
    }
    const std::string path = std::string(kBehaviorTreeFolder) + name + ".asset";
    Framework::ResourceManager* loader = Framework::LoaderFor("BaseRoleAIHandler", path);
    const std::shared_ptr<Framework::ResourceInfo> record = loader ? loader->LoadAssetSync(path) : nullptr;
    std::shared_ptr<const engine::behavior::BehaviorTreeAsset> asset =
        record ? record->RequireAsset<engine::behavior::BehaviorTreeAsset>(ai) : nullptr;
    if (!asset) {
        engine::Log::Error("AI of " + ai->gameObject()->name + ": no behaviour tree at \"" + path +
                           "\"; the character thinks without one");
    }
    return asset;
}

} // namespace Zor
