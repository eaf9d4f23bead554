#pragma once

namespace Zor {

// How a weapon breaks a wall, the value of its table row's torranBrokenType.
enum class TerranBrokenType {
    Null = 0,
    // Once the wall has taken enough blows it bursts into free pieces.
    Single = 1,
    // On the wall's last blow the part beyond the point hit comes off in one piece.
    Slice = 2,
};

} // namespace Zor
