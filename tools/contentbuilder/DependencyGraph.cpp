/*
 * Turns the references written in assets into edges between asset paths, and searches those edges
 * depth first for a loop. The constructor registers the paths, ResolveAll fills in the edges, and
 * CheckAcyclic and DependenciesOf read them. Before ResolveAll the graph has nodes but no edges,
 * so it would pass as acyclic.
 */
#include "DependencyGraph.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Tools {

namespace {

enum VisitState { kUnvisited = 0, kOnStack = 1, kDone = 2 };

// The dot must come after the last slash: "a.b/c.json" gives "a.b/c", while "a.b/c" stays whole.
std::string WithoutExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                   : path;
}

} // namespace

DependencyGraph::DependencyGraph(const std::vector<SourceAsset>& assets) {
    for (const SourceAsset& asset : assets) {
        // Indexing creates an empty list, so an asset that references nothing is still a known
        // path for Resolve and for the `at` lookups.
        dependencies_[asset.assetPath];
        byStem_[WithoutExtension(asset.assetPath)].push_back(asset.assetPath);
    }
}

std::optional<std::string> DependencyGraph::Resolve(const std::string& reference) const {
    if (dependencies_.contains(reference)) {
        return reference;
    }
    // With "a/x.json" and "a/x.png" both present, "a/x" has two candidates and resolves to
    // nothing, while either full path still matches above.
    auto it = byStem_.find(reference);
    if (it == byStem_.end() || it->second.size() != 1) {
        return std::nullopt;
    }
    return it->second.front();
}

bool DependencyGraph::ResolveAll(const std::vector<SourceAsset>& assets) {
    bool ok = true;
    for (const SourceAsset& asset : assets) {
        std::vector<std::string>& resolved = dependencies_[asset.assetPath];
        for (const std::string& reference : asset.references) {
            std::optional<std::string> target = Resolve(reference);
            if (!target) {
                engine::Log::Error("content: " + asset.sourceFile.string() + ": references " + reference +
                                   ", which is no asset of the content (or names several)");
                ok = false;
                // Goes on after a bad reference, so one run reports them all.
                continue;
            }
            resolved.push_back(*target);
        }
        // Two spellings such as "a/x" and "a/x.json" can resolve to one asset; std::unique drops
        // adjacent repeats only, so the sort comes first.
        std::sort(resolved.begin(), resolved.end());
        resolved.erase(std::unique(resolved.begin(), resolved.end()), resolved.end());
    }
    return ok;
}

bool DependencyGraph::Visit(const std::string& path, std::map<std::string, int>& state,
                            std::vector<std::string>& stack) const {
    state[path] = kOnStack;
    stack.push_back(path);
    for (const std::string& dependency : dependencies_.at(path)) {
        // A dependency still on the stack is an ancestor of `path`. For a -> b -> c -> b the
        // message starts where b first stands on the stack and reads "b -> c -> b".
        if (state[dependency] == kOnStack) {
            std::string cycle;
            for (auto it = std::find(stack.begin(), stack.end(), dependency); it != stack.end(); ++it) {
                cycle += *it + " -> ";
            }
            engine::Log::Error("content: dependency cycle: " + cycle + dependency);
            return false;
        }
        if (state[dependency] == kUnvisited && !Visit(dependency, state, stack)) {
            return false;
        }
    }
    stack.pop_back();
    // A finished path is not walked again, so an asset shared by two others costs one visit and is
    // not taken for a cycle.
    state[path] = kDone;
    return true;
}

bool DependencyGraph::CheckAcyclic() const {
    std::map<std::string, int> state;
    std::vector<std::string> stack;
    // No asset is known to reach all the others, so the search starts from each path not yet
    // visited.
    for (const auto& [path, dependencies] : dependencies_) {
        if (state[path] == kUnvisited && !Visit(path, state, stack)) {
            return false;
        }
    }
    return true;
}

const std::vector<std::string>& DependencyGraph::DependenciesOf(const std::string& assetPath) const {
    return dependencies_.at(assetPath);
}

} // namespace Tools
