#pragma once

#include <string>

namespace Framework {

// One table to load: its asset path without extension and the name of its row class.
struct StaticDataLoadConfig {
    std::string path;
    std::string name;
};

} // namespace Framework
