#include "framework/countdowns/CountdownData.h"

namespace Framework {

void CountdownData::OnSpawn() {
    PoolObj::OnSpawn();
    curIdx = 0;
    resumeTimer = 0;
    totalTimer = 0;
    callback = {};
    // clear() keeps the capacity, so a recycled record adds its per-second callback without allocating.
    CountdownUpdateAction.clear();
    repeatTime = 1;
    param.reset();
    isEnd = false;
    infinity = false;
}

} // namespace Framework
