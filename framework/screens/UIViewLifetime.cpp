/*
 * Runs the controller's callback when the screen object is destroyed, if one is still set.
 */
#include "framework/screens/UIViewLifetime.h"

namespace Framework {

void UIViewLifetime::OnDestroy() {
    if (auto callback = std::move(onDestroyed)) {
        callback();
    }
}

} // namespace Framework
