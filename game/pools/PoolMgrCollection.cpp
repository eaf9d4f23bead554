#include "game/pools/PoolMgrCollection.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

void PoolMgrCollection::PreLoadDiamond() {
    diamondPoolMgr.Clear();
    for (int i = 0; i < diamondPoolMgr.capacity(); ++i) {
        diamondPoolMgr.Despawn(DiamondPoolObj::Create());
    }
}

void PoolMgrCollection::OnGameEnd() {
    diamondPoolMgr.Clear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PoolMgrCollection)
