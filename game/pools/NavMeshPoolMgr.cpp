/*
 * Makes new path pool entries for the pool to hand out.
 */
#include "game/pools/NavMeshPoolMgr.h"

namespace Zor {

std::shared_ptr<NavMeshPoolObj> NavMeshPoolMgr::GeneratePoolObj() {
    return std::make_shared<NavMeshPoolObj>();
}

} // namespace Zor
