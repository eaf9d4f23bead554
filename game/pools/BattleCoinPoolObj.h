#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Zor {

// One entry of a coin pool of the coin round: a copy of the coin kind's template, hidden while in the
// pool. A coin handed out stays hidden until the coin round shows and pushes it.
class BattleCoinPoolObj : public Framework::PoolObj {
public:
    void OnDespawn() override;
    // Dropped by a full pool: the coin's object goes with it.
    void OnClear() override;

    // The coin's object; null before it is made and once it is destroyed.
    engine::Ref<engine::GameObject> obj;
    // The coin kind's key (its template's name), which names the pool the coin goes back to.
    std::string prefabName;
};

} // namespace Zor
