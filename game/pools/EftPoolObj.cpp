/*
 * Numbers each use of a pooled effect, hides its object on return and destroys it on clearing.
 */
#include "game/pools/EftPoolObj.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Zor {

void EftPoolObj::OnSpawn() {
    PoolObj::OnSpawn();
    // An EftPoolParam made during use 1 keeps 1, so it no longer matches once this reaches 2.
    ++useIdx;
}

void EftPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
    if (engine::GameObject* object = gameObj.get()) {
        object->SetActive(false);
    }
}

void EftPoolObj::OnClear() {
    PoolObj::OnClear();
    if (engine::GameObject* object = gameObj.get()) {
        engine::Destroy(object);
    }
}

} // namespace Zor
