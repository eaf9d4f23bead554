/*
 * Supplies default-constructed records, which CountdownHelper's Init uses to fill the pool.
 */
#include "framework/countdowns/CountdownDataPoolMgr.h"

namespace Framework {

std::shared_ptr<CountdownData> CountdownDataPoolMgr::GeneratePoolObj() {
    return std::make_shared<CountdownData>();
}

} // namespace Framework
