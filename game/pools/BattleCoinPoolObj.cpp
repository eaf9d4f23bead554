/*
 * Hides the coin when its entry returns to the pool and destroys it when the entry is cleared,
 * skipping a coin already gone.
 */
#include "game/pools/BattleCoinPoolObj.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Zor {

void BattleCoinPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
    if (engine::GameObject* coin = obj.get()) {
        coin->SetActive(false);
    }
}

void BattleCoinPoolObj::OnClear() {
    PoolObj::OnClear();
    if (engine::GameObject* coin = obj.get()) {
        engine::Destroy(coin);
    }
}

} // namespace Zor
