/*
 * Hides the bullet's object when its entry returns to the pool and destroys that object, not just
 * the component, on clearing.
 */
#include "game/pools/BulletPoolObj.h"

#include "fighters/bullets/Bullet.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Zor {

void BulletPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
    if (Bullet* b = bullet.get()) {
        b->gameObject()->SetActive(false);
    }
}

void BulletPoolObj::OnClear() {
    PoolObj::OnClear();
    if (Bullet* b = bullet.get()) {
        engine::Destroy(b->gameObject());
    }
}

} // namespace Zor
