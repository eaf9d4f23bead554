/*
 * Makes new effect pool entries, which start without an effect object.
 */
#include "game/pools/EftPoolMgr.h"

namespace Zor {

std::shared_ptr<EftPoolObj> EftPoolMgr::GeneratePoolObj() {
    return std::make_shared<EftPoolObj>();
}

} // namespace Zor
