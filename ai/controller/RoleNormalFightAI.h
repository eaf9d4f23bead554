#pragma once

#include "ai/controller/BaseRoleAIHandler.h"

#include <memory>

namespace StaticData {
class SDNormalFightAI;
}

namespace Zor {

class RoleAIFSM;

// The computer fighter's handler: its decision data from its tuning row, its six-state machine, its
// tree "NewNormalBhr" and its perception.
class RoleNormalFightAI : public BaseRoleAIHandler {
public:
    // The fighter's tree asset.
    static constexpr const char* kBehaviorName = "NewNormalBhr";

    // Copies the tuning row into the controller's decision data.
    void Init(RoleAI* ai, const std::string& id) override;
    // Builds and registers the six states.
    void InitFSM() override;
    // Sets the tree's "self" to the character.
    void AfterGameStart() override;
    std::string GetExtBehaviorName() const override;
    // The row's thinkingTime.
    float GetCircleThinkTime() const override;
    // Edge distance, characters and items in view.
    void UpdateDecisionData() override;
    // Turns to the chased target, or drops the targets after reaching an item.
    void OnArriveTarget() override;
    // The tuning row was found.
    bool HasData() const override { return sdAI != nullptr; }

    // The tuning row; null until Init finds it.
    const StaticData::SDNormalFightAI* sdAI = nullptr;
    // The state machine built by InitFSM.
    std::shared_ptr<RoleAIFSM> fsm;
};

} // namespace Zor
