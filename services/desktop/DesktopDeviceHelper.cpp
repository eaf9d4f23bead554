/*
 * Registers a table of two methods with the Java bridge under DeviceHelper::kJavaClass, the key by
 * which Uninstall removes it again.
 */
#include "services/desktop/DesktopDeviceHelper.h"

#include "services/analysis/DeviceHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Md5.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaMethodTable.h"

#include <memory>

namespace Zor {

void DesktopDeviceHelper::Install() {
    auto helper = std::make_shared<engine::JavaMethodTable>("DesktopDeviceHelper");
    helper->Define("getDeviceId", [](const engine::JavaArgs&) {
        // The digest is worked out anew at each call from these two strings, so it stays the same
        // as long as they do, and two games on one machine get different ids.
        const std::string scoped =
            engine::SystemInfo::deviceUniqueIdentifier() + "/" + std::string(engine::Application::identifier());
        return engine::JavaValue{engine::Md5::OfString(scoped), nullptr};
    });
    helper->Define("getBrand", [](const engine::JavaArgs&) { return engine::JavaValue{}; });
    engine::JavaBridge::RegisterClass(DeviceHelper::kJavaClass, helper);
}

void DesktopDeviceHelper::Uninstall() {
    engine::JavaBridge::UnregisterClass(DeviceHelper::kJavaClass);
}

} // namespace Zor
