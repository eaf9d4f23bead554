/*
 * Keeps despawned in step with the pool: only OnDespawn raises it, so PoolMgr::Despawn can ignore
 * an object already queued.
 */
#include "framework/pools/PoolObj.h"

namespace Framework {

void PoolObj::OnSpawn() {
    despawned = false;
}

void PoolObj::OnDespawn() {
    despawned = true;
}

void PoolObj::OnClear() {
    despawned = false;
}

} // namespace Framework
