#pragma once

#include <string>

namespace Zor {

struct DesktopAdTexts;

// The desktop stand-in's placeholders for banners and message advertisements, each on its own
// persistent canvas: the banner strip along the bottom edge (one at a time, whatever its placement),
// the button advertisement at the right edge (a click sends the SDK's click message) and the bottom
// message advertisement above the banner (its close button sends the SDK's close message). Each moves
// along its edge to stay off the buttons of the screens under it.
class DesktopAdStrip {
public:
    // The canvas object names of the three placeholders.
    static constexpr const char* kBannerName = "DesktopAdStrip banner";
    static constexpr const char* kButtonName = "DesktopAdStrip msg_an";
    static constexpr const char* kBottomName = "DesktopAdStrip msg_tm";

    // Shows the placement's placeholder in the words given, replacing what stood in its place; an
    // unknown placement is logged and shows nothing.
    static void Show(const std::string& placement, const DesktopAdTexts& texts);
    static void HideBanner();
    static void HideMessageAds();

private:
    static void Hide(const char* name);
};

} // namespace Zor
