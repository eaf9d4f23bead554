#pragma once

#include <string_view>

namespace engine {

// A snapshot of the state an animator plays.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Whole cycles played plus the fraction of the current one.
    float normalizedTime = 0;
    // Seconds of one cycle.
    float length = 0;
    float speed = 1;
    bool loop = false;

    // Matches the short name or the full path ("Base Layer.Name").
    bool IsName(std::string_view name) const;
};

} // namespace engine
