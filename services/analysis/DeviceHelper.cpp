/*
 * Answers what the device is from two sources: the id and the brand come over the Java bridge and
 * stay in one process-wide cache, while model and system version pass straight through from the
 * engine. The id and brand getters return references into that cache, so none may be kept across
 * Reset, which destroys those strings.
 */
#include "services/analysis/DeviceHelper.h"

#include "engine/core/SystemInfo.h"
#include "engine/platform/JavaBridge.h"

#include <optional>

namespace Zor {

namespace {

struct Cache {
    std::optional<std::string> _deviceId;
    std::optional<std::string> _brand;
    std::string _idfa;
    std::string _idfv;
};

Cache& State() {
    static Cache cache;
    return cache;
}

} // namespace

const std::string& DeviceHelper::GetDeviceId() {
    std::optional<std::string>& id = State()._deviceId;
    // An unset optional means not asked yet, so an empty id is remembered as an answer too and the
    // bridge is not called again before Reset.
    if (!id) {
        // The bridge passes strings only: the helper finds the game's activity itself.
        id = engine::JavaBridge::CallStatic(kJavaClass, "getDeviceId").text;
    }
    return *id;
}

const std::string& DeviceHelper::GetDeviceBrand() {
    std::optional<std::string>& brand = State()._brand;
    if (!brand) {
        brand = engine::JavaBridge::CallStatic(kJavaClass, "getBrand").text;
        if (brand->empty()) {
            brand = "unknown";
        }
    }
    return *brand;
}

const std::string& DeviceHelper::GetDeviceModel() {
    return engine::SystemInfo::deviceModel();
}

const std::string& DeviceHelper::GetSystemVersion() {
    return engine::SystemInfo::operatingSystem();
}

const std::string& DeviceHelper::GetIDFA() {
    return State()._idfa;
}

const std::string& DeviceHelper::GetIDFV() {
    return State()._idfv;
}

void DeviceHelper::Reset() {
    State() = Cache{};
}

} // namespace Zor
