/*
 * Limits how often a character looks for coins to mark. Init binds the role and the marking
 * callback, InitCoinPusher supplies the box, and OnUpdate then hands both the role and the
 * callback to the coin query once per interval.
 */
#include "game/coinround/RoleBonusCoinPlus.h"

#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/CoinPusherPlus.h"

#include "engine/core/Time.h"

namespace Zor {

void RoleBonusCoinPlus::Init(Role* owner) {
    role = owner;
    coinPusherPlus = nullptr;
    // The callback captures this object's address, so the object must stay in place while the
    // callback can still run.
    PushHandlerAction = [this](BonusPushObj* coin) { coin->SetHitRole(role.get()); };
    judgeHitRoleTime = owner && owner->realControll ? kSelfJudgeTime : kOtherJudgeTime;
    // Starting from the current time makes the first check wait a full interval.
    judegHitTimer = engine::Time::time();
}

void RoleBonusCoinPlus::InitCoinPusher(CoinPusherPlus* pusher) {
    if (pusher) {
        coinPusherPlus = pusher;
    }
}

void RoleBonusCoinPlus::OnUpdate() {
    Role* self = role.get();
    // Without a pusher there is no box to look in: the query would look at the world's origin.
    if (!self || self->isLeafing || !coinPusherPlus) {
        return;
    }
    const float now = engine::Time::time();
    if (now - judegHitTimer < judgeHitRoleTime) {
        return;
    }
    judegHitTimer = now;
    BonusCoinAIUtil::HandleRolePushCoins(self, PushHandlerAction);
}

} // namespace Zor
