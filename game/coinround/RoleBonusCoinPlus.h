#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

#include <array>

namespace engine {
class Collider;
}

namespace Zor {

class BonusPushObj;
class CoinPusherPlus;
class Role;

// A character's part in the coin round: every so often it marks the coins inside its pusher's box
// as pushed by it, so a coin shoved off the arena pays this character's slot. It also holds the
// character's scratch buffers for the coin queries.
class RoleBonusCoinPlus {
public:
    // Most coins one query reports.
    static constexpr int kMaxCoins = 150;
    // Seconds between two checks for the user's fighter, and for every other character.
    static constexpr float kSelfJudgeTime = 0.5f;
    static constexpr float kOtherJudgeTime = 0.7f;

    // Bound to the character for a new coin round, with no pusher yet.
    void Init(Role* owner);
    // The pusher of the character's coin-round weapon; a missing one keeps the current.
    void InitCoinPusher(CoinPusherPlus* pusher);
    // The character's frame step in a coin round.
    void OnUpdate();

    // Scratch buffers of the coin queries, used within one call only.
    std::array<engine::RaycastHit, kMaxCoins> tempRaycastColliderCoins{};
    std::array<engine::Collider*, kMaxCoins> tempOverlapColliderCoins{};
    std::array<BonusPushObj*, kMaxCoins> tempPushingCoins{};
    // The pusher whose box finds the coins; null until the weapon brings one.
    engine::Ref<CoinPusherPlus> coinPusherPlus;
    // Seconds between two checks.
    float judgeHitRoleTime = kOtherJudgeTime;
    // Game time of the last check.
    float judegHitTimer = 0;
    // The character this part belongs to.
    engine::Ref<Role> role;
    // Marks a coin as pushed by the character.
    Framework::Callback<BonusPushObj*> PushHandlerAction;
};

} // namespace Zor
