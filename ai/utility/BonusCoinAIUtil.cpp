#include "ai/utility/BonusCoinAIUtil.h"

#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/CoinPusherPlus.h"
#include "game/coinround/RoleBonusCoinPlus.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

namespace Zor {

int BonusCoinAIUtil::OverlapBoxAllBattleCoins(std::span<engine::Collider*> colliders, const glm::vec3& center,
                                              const glm::quat& rotation, const glm::vec3& halfExtents) {
    return engine::Physics::OverlapBoxNonAlloc(center, halfExtents, colliders, rotation, BattleCoinMask());
}

void BonusCoinAIUtil::HandleRolePushCoins(Role* self, const Framework::Callback<BonusPushObj*>& handler) {
    RoleBonusCoinPlus* part = self ? self->rBonusCoin.get() : nullptr;
    const CoinPusherPlus* pusher = part ? part->coinPusherPlus.get() : nullptr;
    if (!pusher) {
        return;
    }
    const int found =
        OverlapBoxAllBattleCoins(part->tempOverlapColliderCoins, pusher->GetPushingCenter(),
                                 pusher->GetPushingRotation(), pusher->GetPushingExtends() / 2.0f);
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = part->tempOverlapColliderCoins[static_cast<size_t>(i)];
        BonusPushObj* coin = collider ? collider->gameObject()->GetComponent<BonusPushObj>() : nullptr;
        if (coin && coin->CanEat() && handler) {
            handler(coin);
        }
    }
}

int BonusCoinAIUtil::BattleCoinMask() {
    const Main* main = Main::Instance.get();
    if (main && main->weaponDB) {
        return main->weaponDB->battleCoinMask;
    }
    return engine::LayerMask::GetMask({Const::BattleCoinMask});
}

} // namespace Zor
