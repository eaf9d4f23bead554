#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Zor {

// What the win screen hands back to the home island once the player has taken the battle's diamonds:
// the diamonds are already credited and saved by then, so the home island only shows them arriving and
// goes on with the landing. The home island's manager registers itself while its scene is loaded.
class IWinHome {
public:
    virtual ~IWinHome() = default;

    // The player took the single amount.
    virtual void CheckDiamondAfterAds(bool success) = 0;
    // The player watched the advertisement for the doubled amount.
    virtual void AddDoubleDiamond() = 0;

    // Registers the home island's manager; owner is the scene object it lives on, so a manager whose
    // scene has gone is never reached. Null clears it.
    static void Set(const engine::Object* owner, IWinHome* home) {
        _owner = owner;
        _home = owner ? home : nullptr;
    }
    // The registered manager while its owner lives, or null.
    static IWinHome* Get() { return _owner ? _home : nullptr; }

private:
    static inline engine::Ref<const engine::Object> _owner;
    static inline IWinHome* _home = nullptr;
};

} // namespace Zor
