/*
 * Makes new diamond pool entries, each through the factory that builds its diamond.
 */
#include "game/pools/DiamondPoolMgr.h"

namespace Zor {

std::shared_ptr<DiamondPoolObj> DiamondPoolMgr::GeneratePoolObj() {
    return DiamondPoolObj::Create();
}

} // namespace Zor
