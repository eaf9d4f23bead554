#pragma once

#include <string>

namespace Framework {

// Settings of a build, kept for the packaging tools; nothing reads it while the game runs. The
// signing names and passwords stay empty here: they are given to the packaging step, never stored.
struct BuildConfig {
    int channelId = 0;
    std::string platform;
    std::string channelName;
    std::string appName;
    std::string appVersion;
    int buildNum = 0;
    std::string packageIdentify;
    std::string splash;
    std::string iOSDeveloperTeamId;
    std::string keyaliasName;
    std::string keyaliasPass;
    std::string keystoreName;
    std::string keystorePass;
    std::string targetOSVersion;
};

} // namespace Framework
