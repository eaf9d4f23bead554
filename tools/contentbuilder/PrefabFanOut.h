#pragma once

#include "DependencyGraph.h"
#include "SourceAsset.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

// What the game's object-tree reader would make of each prefab and scene, counted the way it counts:
// every object once, a nested prefab built where it is named with the naming node's children on top,
// objects nested through nested prefabs counted on. The game leaves out what nests past
// engine::ObjectTree's depth limits and builds none of what makes more than its object limit, so
// content that reaches either is refused here instead of shipping broken.
class PrefabFanOut {
public:
    // Over content whose references all resolve through `graph`.
    PrefabFanOut(const std::vector<SourceAsset>& assets, const DependencyGraph& graph);

    // False, after an error line naming each prefab the game could not instantiate whole.
    bool CheckPrefabs();
    // False, after an error line naming the file, when the game could not build the scene whole.
    bool CheckScene(const std::filesystem::path& file, std::string_view text);

private:
    // Where a node sits: objects above it and nested prefabs around it.
    struct Level {
        int objects = 0;
        int prefabs = 0;
    };
    // One build's count; it stops at the first limit passed.
    struct Count {
        size_t objects = 0;
        // What the build passed, empty while it passes nothing.
        std::string problem;
    };

    void CountNode(const nlohmann::json& node, Level level, Count& count);
    // False when the game would make no object of the node, and so none of its children.
    bool CountObject(const nlohmann::json& node, Level level, Count& count);
    // The object tree a node's "prefab" names, or null when the game could not load it.
    const nlohmann::json* PrefabTree(const nlohmann::json& reference);
    // The asset's file as JSON, parsed once.
    const nlohmann::json& Parsed(const std::string& assetPath);
    static bool Report(const std::filesystem::path& file, const Count& count);

    const DependencyGraph& graph_;
    std::map<std::string, const SourceAsset*> byPath_;
    // Prefab files parsed on first use, by asset path; only a JSON object is an object tree.
    std::map<std::string, nlohmann::json> trees_;
};

} // namespace Tools
