#pragma once

#include "ai/controller/RoleAIAction.h"
#include "ai/controller/RoleAIType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

class Role;

// A character's AI controller: its intention, its height over the navigation mesh and whether it
// thinks. It holds no decision making yet: it keeps what the character and its handler tell it, and a
// wolf's stun is its one reaction (its intention is Halo while the stun lasts).
class RoleAI : public engine::Behaviour {
public:
    ~RoleAI() override;

    // From the character's set-up, with its row's AI kind and id.
    void Init(Role* owner, RoleAIType type, const std::string& id);
    // Thinking on or off; never on for the user's character or a dead one.
    void SetCanThinking(bool thinking);
    // Stops every AI activity: thinking off, intention none.
    void ClearThinkData();
    // Takes another AI kind and id (a computer slot steering a borrowed character) and thinks again.
    void ChangeBehaviorTree(RoleAIType type, const std::string& id);

    // The intention now.
    RoleAIAction aiAction = RoleAIAction::None;
    // The character's height over the navigation mesh.
    float navHeight = 0;
    // The AI thinks for the character.
    bool canThinking = false;
    // The AI kind and id in use.
    RoleAIType aiType = RoleAIType::Null;
    std::string aiID;

private:
    // The wolf's stun reaction: Halo while stunned, no intention after.
    void OnStartHalo();
    void OnEndHalo();
    // Joins or leaves the stun events of a wolf's character.
    void WatchHalo(bool watch);

    // The character.
    engine::Ref<Role> role_;
};

} // namespace Zor
