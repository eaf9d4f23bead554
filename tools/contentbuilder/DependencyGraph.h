#pragma once

#include "SourceAsset.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// The bundles' dependencies: each reference in an asset's content resolved to an asset path, and the
// whole graph checked for cycles, which the game's loader could never finish.
class DependencyGraph {
public:
    explicit DependencyGraph(const std::vector<SourceAsset>& assets);

    // The asset a reference names: the path itself, or the one asset whose path is the reference plus
    // an extension (prefabs are named without theirs). Nothing when none or several match.
    std::optional<std::string> Resolve(const std::string& reference) const;
    // Fills every asset's dependencies, sorted by path and without repeats; false after an error line
    // naming the referring file for each reference that names no asset.
    bool ResolveAll(const std::vector<SourceAsset>& assets);
    // False, after an error line showing the cycle, when dependencies loop back on themselves.
    bool CheckAcyclic() const;

    const std::vector<std::string>& DependenciesOf(const std::string& assetPath) const;

private:
    bool Visit(const std::string& path, std::map<std::string, int>& state,
               std::vector<std::string>& stack) const;

    // Asset paths without extension, to the full paths that share it.
    std::map<std::string, std::vector<std::string>> byStem_;
    std::map<std::string, std::vector<std::string>> dependencies_;
};

} // namespace Tools
