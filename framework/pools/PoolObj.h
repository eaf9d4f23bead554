#pragma once

namespace Framework {

// Base of everything a PoolMgr recycles. Derived objects reset or release their own state in the
// hooks and call the base step first.
class PoolObj {
public:
    virtual ~PoolObj() = default;

    // Taken out of a pool (or newly made by it).
    virtual void OnSpawn();
    // Handed back to a pool, where it waits for the next Spawn.
    virtual void OnDespawn();
    // Dropped by a full pool; it leaves the pool for good.
    virtual void OnClear();

    // True while the object waits in a pool; what keeps it from being queued twice.
    bool despawned = false;
};

} // namespace Framework
