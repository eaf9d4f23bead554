#pragma once

#include "game/pools/BattleCoinPoolObj.h"

#include "framework/pools/PoolMgr.h"

namespace Zor {

// The pool of one coin kind; its entries get their coins from the collection that spawns them.
class BattleCoinPoolMgr : public Framework::PoolMgr<BattleCoinPoolObj> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<BattleCoinPoolObj> GeneratePoolObj() override;
};

} // namespace Zor
