#pragma once

#include "framework/events/Callback.h"
#include "framework/pools/PoolObj.h"

#include <any>
#include <vector>

namespace Framework {

// Called at the end of every period with the countdown's parameter.
using CountdownCallback = Callback<const std::any&>;
// Called with the seconds left whenever the whole-second part of the remaining time changes.
using CountdownUpdateCallback = Callback<float>;

// One countdown of the CountdownHelper, recycled through its pool.
class CountdownData : public PoolObj {
public:
    // Resets every field, so a recycled record carries nothing of its last countdown.
    void OnSpawn() override;

    // The countdown's id.
    int curIdx = 0;
    // Seconds left in the current period; below 0 in the pass that ends the period.
    float resumeTimer = 0;
    // Length of one period in seconds.
    float totalTimer = 0;
    // End callback, with param; may be unset.
    CountdownCallback callback;
    // Per-second callbacks, called in the order they were added.
    std::vector<CountdownUpdateCallback> CountdownUpdateAction;
    // Periods still to run.
    int repeatTime = 1;
    // Handed to callback.
    std::any param;
    // Ended or removed: no further callbacks.
    bool isEnd = false;
    // Repeats until removed, whatever repeatTime says.
    bool infinity = false;
};

} // namespace Framework
