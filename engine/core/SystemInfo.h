#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Describes the machine. Save files are scrambled with a key made from deviceName, and those of
// earlier versions with keys that added the graphics device's names, so all of them come only from
// stable system files and never from the graphics driver: windowed and headless runs of one machine
// must agree, run after run. Read once, then cached.
class SystemInfo {
public:
    // A display-class device, named from its ids alone.
    struct GraphicsDevice {
        std::string name;
        std::string vendor;
    };

    // The machine's stable identity: its machine id, or on a system without one an id generated once
    // and kept in the data folder. A new data folder on such a system means a new identity.
    static const std::string& deviceName();
    // The machine's network name, which its user may change at any time.
    static const std::string& hostName();
    static const std::string& deviceModel();
    // The same identity as deviceName.
    static const std::string& deviceUniqueIdentifier();
    // The first of graphicsDevices.
    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVendor();
    // Every display-class device in bus order; a generic device when the machine shows none.
    static const std::vector<GraphicsDevice>& graphicsDevices();
    // The id a system without a machine id keeps in the data folder; empty when none is kept there.
    // It stays the one of deviceName until the system gains a machine id of its own.
    static const std::string& keptDeviceId();
    static const std::string& operatingSystem();

    // Reads the machine's files under root instead of "/" and forgets what was read before, so a
    // test can describe a machine of its own; an empty root reads this machine again.
    static void SetSystemRoot(const std::filesystem::path& root);
};

} // namespace engine
