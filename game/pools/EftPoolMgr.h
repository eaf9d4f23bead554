#pragma once

#include "game/pools/EftPoolObj.h"

#include "framework/pools/PoolMgr.h"

namespace Zor {

// The pool of one effect path; its entries get their objects from the collection that spawns them.
class EftPoolMgr : public Framework::PoolMgr<EftPoolObj> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<EftPoolObj> GeneratePoolObj() override;
};

} // namespace Zor
