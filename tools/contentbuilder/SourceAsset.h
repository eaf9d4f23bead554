#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

// One asset of the content tree as the builder packs it: the bundle's entries and the asset paths its
// content names.
struct SourceAsset {
    struct Entry {
        std::string name;
        std::string type;
        std::string bytes;
    };

    // "Assets/ABData/...", as the game asks for it.
    std::string assetPath;
    std::filesystem::path sourceFile;
    // The main asset first, then any sub-assets (the sprites of an atlas).
    std::vector<Entry> entries;
    // Asset paths named inside the content, as written (with or without extension).
    std::vector<std::string> references;
};

} // namespace Tools
