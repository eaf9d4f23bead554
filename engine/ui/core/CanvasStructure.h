#pragma once

#include "engine/scene/Transform.h"

#include <cstdint>

namespace engine {

// Counts the changes that reshape what lies under a canvas: a canvas component made or destroyed, or
// any object moved in the hierarchy. What is cached from walking a canvas's objects (its graphics,
// its layout controllers, a rectangle's parent and children) is kept with the count it was built at
// and built again once the count moves on. Activation, enabled flags and field values are read at
// each use, so they need no count of their own.
class CanvasStructure {
public:
    static uint64_t version() { return changes_ + Transform::hierarchyVersion(); }

    // A member of each canvas component type: it counts the component's making and destruction.
    class Member {
    public:
        Member() { ++changes_; }
        Member(const Member&) { ++changes_; }
        Member& operator=(const Member&) { return *this; }
        ~Member() { ++changes_; }
    };

private:
    static inline uint64_t changes_ = 0;
};

} // namespace engine
