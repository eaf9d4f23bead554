#pragma once

#include "engine/task/Task.h"

namespace Zor {

// A game kind's own step at the end of the round's initialisation, run to its end before the game
// starts (the coin round preloads its coins). Kinds without one have none.
class BaseGameInitPlus {
public:
    virtual ~BaseGameInitPlus() = default;

    virtual engine::Task PostInit() = 0;
};

} // namespace Zor
