#pragma once

namespace Zor {

// Where a weapon stand's weapon stands: being unlocked, ready to claim, or owned.
enum class EWeaponState {
    None = 0,
    CanGet = 1,
    Unlocking = 2,
    Finished = 3,
};

} // namespace Zor
