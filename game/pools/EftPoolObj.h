#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Zor {

// One entry of an effect pool: an effect object made from its path's template on first use, hidden
// while in the pool.
class EftPoolObj : public Framework::PoolObj {
public:
    void OnDespawn() override;
    // Dropped by a full pool: the effect object goes with it.
    void OnClear() override;

    // The effect object; null before its first use and once destroyed (a scene load, or a character it
    // was parented to going away), when the next use makes a new one.
    engine::Ref<engine::GameObject> gameObj;
};

} // namespace Zor
