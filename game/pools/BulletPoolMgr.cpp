/*
 * Makes new bullet pool entries, which start without a bullet.
 */
#include "game/pools/BulletPoolMgr.h"

namespace Zor {

std::shared_ptr<BulletPoolObj> BulletPoolMgr::GeneratePoolObj() {
    return std::make_shared<BulletPoolObj>();
}

} // namespace Zor
