#pragma once

#include "framework/events/Callback.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace engine {
class Collider;
}

namespace Zor {

class BonusPushObj;
class Role;

// The coin round's box queries on the battle-coin layer, shared by the coin round and its AI.
class BonusCoinAIUtil {
public:
    // The colliders on the battle-coin layer touching the turned box, as many as fit; how many.
    static int OverlapBoxAllBattleCoins(std::span<engine::Collider*> colliders, const glm::vec3& center,
                                        const glm::quat& rotation, const glm::vec3& halfExtents);
    // Calls handler with every coin still on the arena inside the character's pusher box (its full
    // size, turned with it); nothing for a character without a coin-round part or a pusher.
    static void HandleRolePushCoins(Role* self, const Framework::Callback<BonusPushObj*>& handler);
    // The battle-coin layer's mask.
    static int BattleCoinMask();
};

} // namespace Zor
