#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Zor {

// One entry of an effect pool: an effect object made from its path's template on first use, hidden
// while in the pool. Each time it is handed out is a new use, with a despawn countdown of its own.
class EftPoolObj : public Framework::PoolObj {
public:
    // Starts the next use.
    void OnSpawn() override;
    void OnDespawn() override;
    // Dropped by a full pool: the effect object goes with it.
    void OnClear() override;

    // The effect object; null before its first use and once destroyed (a scene load, or a character it
    // was parented to going away), when the next use makes a new one.
    engine::Ref<engine::GameObject> gameObj;
    // Counts the entry's uses; 0 until it is first handed out.
    int useIdx = 0;
    // The countdown that takes the current use back; -1 when there is none.
    int despawnCountdown = -1;
};

} // namespace Zor
