#pragma once

#include "game/pools/NavMeshPoolObj.h"

#include "framework/pools/PoolMgr.h"

namespace Zor {

// The pool of navigation paths the AI's path queries borrow, so a query allocates nothing.
class NavMeshPoolMgr : public Framework::PoolMgr<NavMeshPoolObj> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<NavMeshPoolObj> GeneratePoolObj() override;
};

} // namespace Zor
