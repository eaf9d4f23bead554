#pragma once

#include <string>
#include <vector>

namespace Framework {

// One entry of the update server's version configuration.
struct VersionConfig {
    // Public IP addresses of the devices the entry is meant for.
    std::vector<std::string> whiteList;
    // The content version to bring the app to.
    std::string resVersion;
    // The code version the entry was published for.
    int codeVersion = 0;
    // A different code version needs a new app.
    bool updateAppForce = false;
};

} // namespace Framework
