#pragma once

#include "engine/render/Screen.h"

namespace Zor {

// The desktop's portrait window, for as long as it lives: the screens lay out as the player sees them.
struct PortraitScreen {
    PortraitScreen() { engine::Screen::SetSize(540, 960); }
    ~PortraitScreen() { engine::Screen::Reset(); }
    PortraitScreen(const PortraitScreen&) = delete;
    PortraitScreen& operator=(const PortraitScreen&) = delete;
};

} // namespace Zor
