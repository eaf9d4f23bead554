#include "game/pools/NavMeshPoolMgr.h"

namespace Zor {

std::shared_ptr<NavMeshPoolObj> NavMeshPoolMgr::GeneratePoolObj() {
    return nullptr;
}

} // namespace Zor
