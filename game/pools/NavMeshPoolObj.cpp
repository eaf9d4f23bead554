#include "game/pools/NavMeshPoolObj.h"

namespace Zor {

// A path keeps its corner storage through the hooks, so the next query into it allocates nothing.
void NavMeshPoolObj::OnSpawn() {
    PoolObj::OnSpawn();
    path.ClearCorners();
}

void NavMeshPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
    path.ClearCorners();
}

void NavMeshPoolObj::OnClear() {
    PoolObj::OnClear();
    path.ClearCorners();
}

} // namespace Zor
