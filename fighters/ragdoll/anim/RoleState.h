#pragma once

namespace Zor {

// The movement state of a character, by which its state part picks the Normal channel's animation.
enum class RoleState {
    Null = 0,
    Idle = 1,
    Walking = 2,
    Atking = 3,
    Sorption = 4,
    Air = 5,
    RidePreparing = 6,
};

} // namespace Zor
