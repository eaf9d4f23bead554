#pragma once

#include "framework/screens/IUIHandler.h"

#include <cstdint>

namespace Framework {
class UIMgr;
}

namespace Zor {

// The run's screen manager, reached through the main object; calls do nothing without one.
class MainScreens {
public:
    static Framework::UIMgr* Get();
    static void Open(int32_t id, const Framework::IUIHandler::Data& data = {});
    static void Close(int32_t id);
};

} // namespace Zor
