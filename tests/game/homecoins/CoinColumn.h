#pragma once

#include "game/homecoins/Coin.h"
#include "game/homecoins/EatCoinMultiObj.h"
#include "game/spawning/GameResMng.h"

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace Zor {

// The coins and gates of one coin rain, with what each coin is worth to a fighter falling straight
// down through all of them: one, times the factor of every gate hanging above it.
struct CoinColumn {
    explicit CoinColumn(const engine::GameObject& root) {
        root.GetComponentsInChildren(coins, true);
        root.GetComponentsInChildren(gates, true);
        std::sort(coins.begin(), coins.end(), [](const Coin* a, const Coin* b) { return Height(*a) > Height(*b); });
    }

    // The amounts the tally hears, in the order a fall from above meets the coins.
    std::vector<int> FallAmounts() const {
        std::vector<int> amounts;
        for (const Coin* coin : coins) {
            float worth = 1;
            for (const EatCoinMultiObj* gate : gates) {
                if (Height(*gate) > Height(*coin)) {
                    worth *= gate->multi;
                }
            }
            amounts.push_back(static_cast<int>(worth));
        }
        return amounts;
    }
    bool AllTaken() const {
        return std::all_of(coins.begin(), coins.end(),
                           [](const Coin* coin) { return coin->hasEat && !coin->gameObject()->activeSelf(); });
    }
    bool AllPassed() const {
        return std::all_of(gates.begin(), gates.end(),
                           [](const EatCoinMultiObj* gate) { return gate->hasMulti && !gate->gameObject()->activeSelf(); });
    }

    static float Height(const engine::Component& part) { return part.transform()->position().y; }

    std::vector<Coin*> coins;
    std::vector<EatCoinMultiObj*> gates;
};

// Every amount the spawning manager's coin tally raises, while both live.
class TallyRecorder {
public:
    explicit TallyRecorder(GameResMng& spawning) : spawning_(&spawning) { spawning.EatCoinAction.Add(listener_); }
    ~TallyRecorder() {
        if (GameResMng* spawning = spawning_.get()) {
            spawning->EatCoinAction.Remove(listener_);
        }
    }
    TallyRecorder(const TallyRecorder&) = delete;
    TallyRecorder& operator=(const TallyRecorder&) = delete;

    std::vector<int> amounts;

private:
    engine::Ref<GameResMng> spawning_;
    Framework::Callback<int> listener_{[this](int added) { amounts.push_back(added); }};
};

} // namespace Zor
