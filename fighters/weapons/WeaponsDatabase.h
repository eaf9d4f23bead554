#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// The weapons of the game and the physics layers and masks that combat tests against.
class WeaponsDatabase : public engine::Behaviour {
public:
    // Builds the layer numbers and masks from the physics layer names; once, at start-up.
    void Init();

    int roleLayer = -1;
    int blockLayer = -1;
    int ballLayer = -1;
    int groundLayer = -1;
    int wallLayer = -1;
    int riderLayer = -1;
    int onlyGroundLayer = -1;
    int wallMask = 0;
    int blockMask = 0;
    int roleMask = 0;
    int ballMask = 0;
    int battleCoinMask = 0;
    int groundAndWallMask = 0;
    int groundMask = 0;
    int itemMask = 0;
    // Wall, Ball and Role.
    int roleAndWallMask = 0;
};

} // namespace Zor
