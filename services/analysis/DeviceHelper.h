#pragma once

#include <string>

namespace Zor {

// What the maker's analytics record says about the device. The id and the brand come from the
// maker's Java helper class through the bridge, asked once per run; the rest from the engine.
class DeviceHelper {
public:
    static constexpr const char* kJavaClass = "com.nimbrel.devicehelper.DeviceHelper";

    static const std::string& GetDeviceId();
    // "unknown" when the helper names none.
    static const std::string& GetDeviceBrand();
    static const std::string& GetDeviceModel();
    static const std::string& GetSystemVersion();
    // Advertising and vendor ids: nothing sets them on this platform.
    static const std::string& GetIDFA();
    static const std::string& GetIDFV();

    // Forgets the cached answers, so the next calls ask the helper again.
    static void Reset();
};

} // namespace Zor
