#pragma once

namespace Zor {

// The maker's device-helper Java class as the desktop has it: an in-process stand-in behind the Java
// bridge. Its device id is scoped to this game, the way a phone's helper answers: a digest of the
// machine's identity and the game's identifier, so the machine id itself never leaves the machine.
// It knows no brand.
class DesktopDeviceHelper {
public:
    static void Install();
    static void Uninstall();
};

} // namespace Zor
