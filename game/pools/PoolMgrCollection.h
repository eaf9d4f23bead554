#pragma once

#include "game/pools/DiamondPoolMgr.h"

#include "engine/scene/Behaviour.h"

namespace Zor {

// The game's object pools, a component on the main object. So far it holds the dropped diamonds.
class PoolMgrCollection : public engine::Behaviour {
public:
    // Idle diamonds kept between uses.
    static constexpr int kDiamondCapacity = 20;

    // Fills the diamond pool before a battle, so the fight itself makes no diamond.
    void PreLoadDiamond();
    // The game is over: the pools forget their idle objects, which the scene load destroys.
    void OnGameEnd();

    // The pool of dropped diamonds, shared by the whole run.
    static inline DiamondPoolMgr diamondPoolMgr{kDiamondCapacity};
};

} // namespace Zor
