#pragma once

#include "game/config/BaseGameInitPlus.h"

namespace Zor {

// The coin round's step at the end of its initialisation: its coin pools are filled while the
// matching screen runs.
class BonusCoinGameInitPlus : public BaseGameInitPlus {
public:
    engine::Task PostInit() override;
};

} // namespace Zor
