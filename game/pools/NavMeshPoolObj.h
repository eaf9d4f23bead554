#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/navigation/NavMeshPath.h"

namespace Zor {

// One borrowed navigation path of the AI's path queries; its corners are cleared at every pool hook.
class NavMeshPoolObj : public Framework::PoolObj {
public:
    void OnSpawn() override;
    void OnDespawn() override;
    void OnClear() override;

    // The path a query writes into.
    engine::NavMeshPath path;
};

} // namespace Zor
