#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Zor {

// What a long session must keep level: the scene objects of every loaded scene with their components,
// the behaviours taking frame steps, the loaded bundles, the
// countdowns, the pools with their idle objects, and the listeners of the game's events.
struct SoakCounts {
    // The kept scene's (the user's fighters, the managers) and the loaded game scene's.
    size_t keptObjects = 0;
    size_t keptComponents = 0;
    size_t sceneObjects = 0;
    size_t sceneComponents = 0;
    size_t behaviours = 0;
    size_t bundles = 0;
    // The bundles the session has had loaded at any reading: what the loaded ones are bounded by.
    size_t bundlesMet = 0;
    size_t countdowns = 0;
    size_t pools = 0;
    size_t idlePooled = 0;
    size_t eventListeners = 0;
    size_t gameEndListeners = 0;
    // The roots of both scenes by name (the kept ones marked "kept"), to tell what a growing count is
    // made of.
    std::map<std::string, size_t> roots;

    // Read from where each lives, on the running main object; the bundles loaded now join `met`.
    static SoakCounts Read(std::set<uint32_t>& met);

    struct Field {
        const char* name;
        size_t SoakCounts::*member;
    };
    static const std::vector<Field>& Fields();
    static const char* Name(size_t SoakCounts::*member);

    // The roots of which there are more than before, a line each with both numbers; empty when none grew.
    std::string RootsGrown(const SoakCounts& before) const;

    // A table of the counts: the heading names the columns, a row is one game's, after the seconds
    // played so far and the seconds its fight lasted.
    static std::string Header();
    static std::string Row(int game, double played, double fight, const SoakCounts& counts);
};

} // namespace Zor
