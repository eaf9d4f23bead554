#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one seedable source of randomness for what changes how the game goes (fights, picks,
// rewards): a RandomStream seeded 0 at start-up, so every run replays the same sequence until the
// game reseeds it. What only shows (particles) draws from a stream of its own, so a picture never
// changes the course of a seeded game. Main thread only.
class Random {
public:
    static void InitState(uint32_t seed);

    static uint32_t NextUInt();

    // Inclusive at both ends; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Exclusive at the top; returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // In [0, 1], both ends included.
    static float value();

    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
};

} // namespace engine
