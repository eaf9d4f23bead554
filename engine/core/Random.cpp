/*
 * Passes each static call to one file-local stream, so draws of every kind advance the same
 * sequence and shift the results that follow.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {

namespace {

// constinit has the state seeded before any dynamic initialisation, so a static object's
// constructor can already draw.
constinit RandomStream stream(0);

} // namespace

void Random::InitState(uint32_t seed) {
    stream.InitState(seed);
}

uint32_t Random::NextUInt() {
    return stream.NextUInt();
}

float Random::value() {
    return stream.value();
}

float Random::Range(float minInclusive, float maxInclusive) {
    return stream.Range(minInclusive, maxInclusive);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return stream.Range(minInclusive, maxExclusive);
}

glm::vec2 Random::insideUnitCircle() {
    return stream.insideUnitCircle();
}

glm::vec3 Random::insideUnitSphere() {
    return stream.insideUnitSphere();
}

glm::vec3 Random::onUnitSphere() {
    return stream.onUnitSphere();
}

} // namespace engine
