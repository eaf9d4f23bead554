#pragma once

#include "engine/core/Ref.h"

#include <array>

namespace Zor {

class BaseItem;
class Role;

// A character's decision data: what it sees, how threatened it feels and how it chases, refreshed by
// its handler's perception and read by the states and the tree. A new one is made at every Init.
class RoleAIVariables {
public:
    // The most characters and items one perception step keeps.
    static constexpr int kMaxInView = 10;

    // Characters in view, the first inViewRoleCount slots in use.
    int inViewRoleCount = 0;
    std::array<engine::Ref<Role>, kMaxInView> inViewRoles;
    // Items that can be eaten in reach, the first inViewItemsCount slots in use.
    int inViewItemsCount = 0;
    std::array<engine::Ref<BaseItem>, kMaxInView> inViewItems;
    // Distance from the character to the nearest arena edge.
    float edgeDistance = 0;
    // Characters in view that make a player-controlled fighter hide.
    int threatenPlayerCount = 2;
    // The threat now, 0 to 100.
    int threaten = 0;
    // Threat added by a hit taken.
    int threatenPlus = 0;
    // Threat removed at each decay step.
    int threatenMinu = 0;
    // Threat removed by a hit landed.
    int atkThreatenMinu = 0;
    // Seconds between decay steps below the top threat, and after reaching it.
    float normalThreatenMinuTimer = 0;
    float maxThreatenMinuTimer = 0;
    // Chance, 0 to 1, of counter-attacking while hiding after an attack ends.
    float defendAtkPercent = 0;
    // Counter-attack while hiding.
    bool defendAtk = false;
    // Half range of the aim sway, in degrees.
    float atkAngleOffset = 0;
    // Minimum and maximum seconds of one chase.
    std::array<float, 2> traceTime{};
    // Minimum and maximum seconds a given-up target stays refused.
    std::array<float, 2> traceInterval{};
    // The drawn length of the current chase.
    float curTraceTime = 0;
    // Items in view at the eat-item condition's last update.
    int lastInViewItemsCdtionalCount = 0;
    // The eat-item chance, and how much each character in view lowers it.
    float defaultEatItemRatio = 0;
    float eatItemRatioDecrease = 0;
    // The character never chosen as attack target while set.
    engine::Ref<Role> notWantTraceRole;
};

} // namespace Zor
