#pragma once

namespace Zor {

// What a character's AI intends now; other parts read it (a rooster pecks while it attacks, a stunned
// wolf can be taken over while its AI is stunned too).
enum class RoleAIAction {
    None = 0,
    Leafing = 1,
    LeaveEdge = 2,
    Attack = 3,
    Hide = 4,
    Confusion = 5,
    PushCoin = 6,
    HangOut = 7,
    Idle = 8,
    Halo = 9,
    InShrink = 10,
    EatItem = 11,
    LeaveWall = 12,
};

} // namespace Zor
