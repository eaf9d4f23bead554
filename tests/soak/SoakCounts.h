#pragma once

#include <cstddef>
#include <ostream>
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
    size_t countdowns = 0;
    size_t pools = 0;
    size_t idlePooled = 0;
    size_t eventListeners = 0;
    size_t gameEndListeners = 0;

    // Read from where each lives, on the running main object.
    static SoakCounts Read();

    struct Field {
        const char* name;
        size_t SoakCounts::*member;
    };
    static const std::vector<Field>& Fields();
};

std::ostream& operator<<(std::ostream& out, const SoakCounts& counts);

} // namespace Zor
