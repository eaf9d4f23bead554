#pragma once

#include <string>

namespace engine {

// Describes the machine. Save files are scrambled with a key made from deviceName, graphicsDeviceName
// and graphicsDeviceVendor, so those come only from stable system files and never from the graphics
// driver: windowed and headless runs of one machine must agree, run after run. Read once, then cached.
class SystemInfo {
public:
    static const std::string& deviceName();
    static const std::string& deviceModel();
    static const std::string& deviceUniqueIdentifier();
    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVendor();
    static const std::string& operatingSystem();
};

} // namespace engine
