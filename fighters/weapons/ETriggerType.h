#pragma once

namespace Zor {

// Why the filling ring screen is shown; the ring's opener passes it with the seconds to fill.
enum class ETriggerType {
    None = 0,
    Closet = 1,
    Reset = 2,
    Weapon = 3,
    BattleWeapon = 4,
    ToBonusCoin = 5,
    SpeedUpWeapon = 6,
    Home = 7,
    BattleCard = 8,
};

} // namespace Zor
