#pragma once

namespace Zor {

// What the new-weapon offer screen offers: the weapon itself, or levels of it once it is owned.
enum class EUINewWaponType {
    Unlock = 0,
    Upgrade = 1,
};

} // namespace Zor
