#pragma once

#include "fighters/weapons/handlers/BaseRoleWeaponHandler.h"

namespace Zor {

// Alpaca fighters: after every attack the next one is requested by itself, except during an endless
// attack and while a hit that is not a suction hold runs.
class MainPlayerWeaponHandler : public BaseRoleWeaponHandler {
public:
    bool CantCircleRequireAtk() override;
};

} // namespace Zor
