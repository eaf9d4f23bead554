#pragma once

namespace Zor {

// What the player bought, for the purchase events.
enum class EBuyEvent {
    BuyWeapon = 0,
    BuyFurniture = 1,
    BuyDress = 2,
};

} // namespace Zor
