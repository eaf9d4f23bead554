#include "game/coinround/BonusCoinGameInitPlus.h"

#include "game/coinround/GRBattleCoinPlus.h"

#include "engine/task/Wait.h"

namespace Zor {

engine::Task BonusCoinGameInitPlus::PostInit() {
    if (GRBattleCoinPlus* plus = GRBattleCoinPlus::Current()) {
        // Run on the plug-in, so the preload ends with it if its scene goes first.
        co_await engine::WaitFor(plus->StartCoroutine(plus->PreloadCoins()));
    }
}

} // namespace Zor
