#pragma once

namespace Zor {

// What a battle card awards; the three cups are the statues of the home island's cup island.
enum class EAwardType {
    None = 0,
    Diamond = 1,
    Gold = 2,
    Skin = 3,
    Scene = 4,
    Closet = 5,
    Buff = 6,
    StoneCup = 7,
    SilverCup = 8,
    GoldedCup = 9,
    BigTuiTui = 10,
    Defense = 11,
    Magnet = 12,
};

} // namespace Zor
