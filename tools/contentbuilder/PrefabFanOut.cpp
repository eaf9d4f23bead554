/*
 * Walks the JSON trees of prefabs and scenes as if building them, and reports the first limit each
 * one passes. CountNode charges one object and checks the object limits, then CountObject expands
 * a named prefab and hands the children back to CountNode. A Count is shared by the whole walk,
 * while Level is passed by value and so describes one branch. Parsed trees are cached across
 * checks, since many nodes can name the same prefab.
 */
#include "PrefabFanOut.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/serial/ObjectTree.h"

namespace Tools {

namespace {

using engine::ObjectTree;

// Read as the game reads prefabs and scenes: no exceptions, a discarded value for what is not JSON.
nlohmann::json ParseTree(std::string_view text) {
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace

// Keeps pointers into `assets` and a reference to `graph`, so both must outlive this object and
// the vector must not be changed meanwhile.
PrefabFanOut::PrefabFanOut(const std::vector<SourceAsset>& assets, const DependencyGraph& graph)
    : graph_(graph) {
    for (const SourceAsset& asset : assets) {
        byPath_[asset.assetPath] = &asset;
    }
}

bool PrefabFanOut::CheckPrefabs() {
    bool ok = true;
    for (const auto& [path, asset] : byPath_) {
        // The first entry is the main asset and decides the type, so each asset needs at least one
        // entry.
        if (asset->entries.front().type != engine::Prefab::kBundleType) {
            continue;
        }
        // An instantiation builds the prefab's root as one node at the top.
        Count count;
        CountNode(Parsed(path), {}, count);
        // Report stands before `ok` so that it still runs, and logs, after an earlier prefab has
        // failed.
        ok = Report(asset->sourceFile, count) && ok;
    }
    return ok;
}

bool PrefabFanOut::CheckScene(const std::filesystem::path& file, std::string_view text) {
    const nlohmann::json scene = ParseTree(text);
    auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        // Without an "objects" array there is nothing to count, so no limit is passed.
        return true;
    }
    // Every root of a scene shares one count.
    Count count;
    for (const nlohmann::json& node : *objects) {
        CountNode(node, {}, count);
    }
    return Report(file, count);
}

void PrefabFanOut::CountNode(const nlohmann::json& node, Level level, Count& count) {
    // Once a limit is passed the remaining siblings return here, which ends the walk quickly even
    // where prefabs multiply.
    if (!count.problem.empty()) {
        return;
    }
    // Counted before the node's kind is known, so a child that is not a JSON object uses up one
    // object too. Exactly the maximum passes; the next one fails.
    if (++count.objects > ObjectTree::kMaxObjectsPerBuild) {
        count.problem = "makes more than " + std::to_string(ObjectTree::kMaxObjectsPerBuild) +
                        " objects (prefabs that multiply each other?), so the game would build none of them";
        return;
    }
    // Roots sit at level 0, so the deepest level allowed is the maximum minus one.
    if (level.objects >= ObjectTree::kMaxObjectDepth) {
        count.problem = "nests objects deeper than " + std::to_string(ObjectTree::kMaxObjectDepth) +
                        " levels, counted through the prefabs it names; the game would leave the deeper "
                        "ones out";
        return;
    }
    CountObject(node, level, count);
}

bool PrefabFanOut::CountObject(const nlohmann::json& node, Level level, Count& count) {
    if (!node.is_object()) {
        return false;
    }
    if (auto reference = node.find("prefab"); reference != node.end()) {
        // This also ends the recursion if prefabs name each other in a loop.
        if (level.prefabs >= ObjectTree::kMaxPrefabDepth) {
            count.problem = "nests prefabs deeper than " + std::to_string(ObjectTree::kMaxPrefabDepth) +
                            " levels; the game would leave the deeper ones out";
            return false;
        }
        const nlohmann::json* tree = PrefabTree(*reference);
        // The prefab's root and the naming node are one object, so this calls CountObject, not
        // CountNode, and keeps the object level. A node with one child of its own, naming a prefab
        // whose root has two children, makes 1 + 2 + 1 = 4 objects.
        if (!tree || !CountObject(*tree, {level.objects, level.prefabs + 1}, count)) {
            return false;
        }
    }
    auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            // The node's own children lie outside the prefab it names, so they keep its prefab
            // level.
            CountNode(child, {level.objects + 1, level.prefabs}, count);
        }
    }
    return true;
}

const nlohmann::json* PrefabFanOut::PrefabTree(const nlohmann::json& reference) {
    std::optional<std::string> path =
        reference.is_string() ? graph_.Resolve(reference.get<std::string>()) : std::nullopt;
    if (!path) {
        return nullptr;
    }
    const nlohmann::json& tree = Parsed(*path);
    return tree.is_object() ? &tree : nullptr;
}

// The returned reference stays valid while nested prefabs are added during the walk, because
// std::map does not move its elements on insertion.
const nlohmann::json& PrefabFanOut::Parsed(const std::string& assetPath) {
    auto it = trees_.find(assetPath);
    if (it == trees_.end()) {
        it = trees_.emplace(assetPath, ParseTree(byPath_.at(assetPath)->entries.front().bytes)).first;
    }
    return it->second;
}

bool PrefabFanOut::Report(const std::filesystem::path& file, const Count& count) {
    if (count.problem.empty()) {
        return true;
    }
    engine::Log::Error("content: " + file.string() + ": " + count.problem);
    return false;
}

} // namespace Tools
