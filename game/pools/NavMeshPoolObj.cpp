#include "game/pools/NavMeshPoolObj.h"

namespace Zor {

void NavMeshPoolObj::OnSpawn() {
    PoolObj::OnSpawn();
}

void NavMeshPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
}

void NavMeshPoolObj::OnClear() {
    PoolObj::OnClear();
}

} // namespace Zor
