#pragma once

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
} // namespace engine

namespace Zor {

// Icons flying from the top bar's effect anchor to its gold or diamond counter, a burst playing as each
// arrives. Only a picture: the amount is in the purse before the first icon leaves, so a scene change
// or a quit while they fly loses nothing.
class TopBarFlight {
public:
    static constexpr const char* kDiamondIcon = "Assets/ABData/Effects/texiao/Vemt/UI-zuanshi";
    static constexpr const char* kGoldIcon = "Assets/ABData/Effects/texiao/Vemt/UI-jinbi";

    // How many icons picture an amount: 15 up to 200, 26 up to 500, 40 above, never more than it.
    static int IconCount(int amount);

    // Flies the icons of an amount from the top bar's effect anchor where it stands; nothing while the
    // bar is closed or for an amount of 0 or less.
    static void FlyDiamonds(int amount);
    static void FlyGold(int amount);
    // Places the top bar's effect anchor (anchored position in the bar's space); false while the bar
    // is closed.
    static bool PlaceAnchor(glm::vec2 anchoredPosition);
    // The top bar's effect anchor, or null while the bar is closed.
    static engine::RectTransform* Anchor();
};

} // namespace Zor
