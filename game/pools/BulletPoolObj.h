#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Ref.h"

namespace Zor {

class Bullet;

// One entry of a bullet pool: the bullet made from its row's template on first use, hidden while in
// the pool.
class BulletPoolObj : public Framework::PoolObj {
public:
    void OnDespawn() override;
    // Dropped by a full pool: the bullet's object goes with it.
    void OnClear() override;

    // The bullet; null before its first use and once its object is destroyed.
    engine::Ref<Bullet> bullet;
};

} // namespace Zor
