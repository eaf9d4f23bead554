/*
 * Makes new coin pool entries, which start without a coin object.
 */
#include "game/pools/BattleCoinPoolMgr.h"

namespace Zor {

std::shared_ptr<BattleCoinPoolObj> BattleCoinPoolMgr::GeneratePoolObj() {
    return std::make_shared<BattleCoinPoolObj>();
}

} // namespace Zor
