#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine::behavior {
class BehaviorTreeAsset;
}

namespace Zor {

class RoleAI;
struct AttackInfo;

// The strategy of one AI kind, asked by the controller at set-up, game start, every think and state
// step, hits, the end of the drop-in, arrival at a path's end, battle end and clean-up.
class BaseRoleAIHandler {
public:
    // Where tree assets live; the handler names the file.
    static constexpr const char* kBehaviorTreeFolder = "Assets/ABData/BehaviorTree/";
    // The walking step of the fresh random direction drawn at the end of the drop-in.
    static constexpr float kLeafingConfusionLength = 4.5f;

    virtual ~BaseRoleAIHandler() = default;

    // Stores the controller and the AI row's id.
    virtual void Init(RoleAI* ai, const std::string& id);
    // Builds the state machine, for kinds that have one.
    virtual void InitFSM() {}
    virtual void AfterGameStart() {}
    // The tree asset's name below kBehaviorTreeFolder.
    virtual std::string GetExtBehaviorName() const = 0;
    // The think period in seconds.
    virtual float GetCircleThinkTime() const = 0;
    virtual void OnClear() {}
    virtual void OnStartBeHit(const AttackInfo& info) { (void)info; }
    // A fresh random walking direction after landing.
    virtual void OnEndLeafing();
    virtual void StateThink() {}
    virtual void OnBattleEnd() {}
    // Perception before each state step.
    virtual void UpdateDecisionData() {}
    virtual void OnArriveTarget() {}
    // The handler found what it needs to steer (its tuning row); a handler without it is dropped.
    virtual bool HasData() const { return true; }

    // The named tree asset loaded; null without a name, a controller, a tree component or the asset.
    std::shared_ptr<const engine::behavior::BehaviorTreeAsset> LoadExtBehaviorTree();

    // The controller served.
    engine::Ref<RoleAI> rAI;
    // The character's AI row id.
    std::string aiID;

protected:
    // The tree variable every task reads the character from.
    static constexpr const char* kSelfVariable = "self";
    // Sets the tree's "self" to the character, when the controller and its tree component exist.
    void SetTreeSelf() const;
};

} // namespace Zor
