#pragma once

#include "game/pools/DiamondPoolObj.h"

#include "framework/pools/PoolMgr.h"

namespace Zor {

// The pool of dropped diamonds.
class DiamondPoolMgr : public Framework::PoolMgr<DiamondPoolObj> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<DiamondPoolObj> GeneratePoolObj() override;
};

} // namespace Zor
