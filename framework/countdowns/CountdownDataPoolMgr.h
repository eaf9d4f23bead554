#pragma once

#include "framework/countdowns/CountdownData.h"
#include "framework/pools/PoolMgr.h"

namespace Framework {

// The pool of countdown records shared by every CountdownHelper.
class CountdownDataPoolMgr : public PoolMgr<CountdownData> {
public:
    using PoolMgr::PoolMgr;

    std::shared_ptr<CountdownData> GeneratePoolObj() override;
};

} // namespace Framework
