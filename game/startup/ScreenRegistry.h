#pragma once

#include "framework/screens/IUIHandler.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Framework {
class UIMgr;
}

namespace Zor {

// Every screen of the game: its id, canvas depth, render mode, template and handler.
class ScreenRegistry {
public:
    // Drawn over everything, or rendered through the screen camera.
    static constexpr int32_t kOverlay = 0;
    static constexpr int32_t kCamera = 1;
    // The folder of every screen template.
    static constexpr std::string_view kTemplateFolder = "Assets/ABData/Prefabs/UI/";

    struct Entry {
        int32_t id;
        int32_t depth;
        int32_t mode;
        std::string_view templateName;
        // Makes the screen's handler.
        std::unique_ptr<Framework::IUIHandler> (*make)();
    };

    // The screens in registration order.
    static std::span<const Entry> Entries();
    // Registers every screen; returns how many were registered.
    static int RegisterAll(Framework::UIMgr& uiMgr);
};

} // namespace Zor
