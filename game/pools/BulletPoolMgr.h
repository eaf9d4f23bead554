#pragma once

#include "game/pools/BulletPoolObj.h"

#include "framework/pools/PoolMgr.h"

namespace Zor {

// The pool of one bullet id; its entries get their bullets from the collection that spawns them.
class BulletPoolMgr : public Framework::PoolMgr<BulletPoolObj> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<BulletPoolObj> GeneratePoolObj() override;
};

} // namespace Zor
