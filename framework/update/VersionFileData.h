#pragma once

#include <cstdint>
#include <string>

namespace Framework {

// One file of a content version.
struct VersionFileData {
    // The bundle's path hash, also its file name in decimal.
    uint32_t hash = 0;
    // The content version in which the file last changed; the server keeps it under that version.
    std::string version;
    // The file's size, used only for progress.
    float size = 0;
};

} // namespace Framework
