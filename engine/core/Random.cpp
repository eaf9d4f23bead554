#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using State = std::array<uint32_t, 4>;

// The Mersenne Twister's initializer spreads a 32-bit seed over the whole state and never yields
// the all-zero state xorshift cannot leave.
constexpr State SeedState(uint32_t seed) {
    State state{seed, 0, 0, 0};
    for (uint32_t i = 1; i < state.size(); ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    }
    return state;
}

constinit State state = SeedState(0);

// 23 random bits over their largest value: exact in a float and correctly rounded by IEEE division,
// so 0 and 1 are both reachable and every platform gets the same float.
constexpr uint32_t kFloatBits = 0x7FFFFF;

// Points this close to the centre have no reliable direction once normalised.
constexpr float kMinDirectionLengthSquared = 1e-6f;

float SignedUnit() {
    return Random::Range(-1.0f, 1.0f);
}

} // namespace

void Random::InitState(uint32_t seed) {
    state = SeedState(seed);
}

uint32_t Random::NextUInt() {
    uint32_t t = state[0] ^ (state[0] << 11);
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
    return state[3];
}

float Random::value() {
    return static_cast<float>(NextUInt() & kFloatBits) / static_cast<float>(kFloatBits);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    // Weighting both ends cannot overflow and gives each bound exactly at t = 0 and t = 1; the clamp
    // absorbs rounding in between.
    float result = minInclusive * (1.0f - t) + maxInclusive * t;
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below the threshold would make the low values of the span more likely; skip them.
    uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextUInt();
    while (draw < threshold) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

// Rejection from the enclosing square and cube rather than angles, because sin and cos differ
// between platforms' maths libraries.
glm::vec2 Random::insideUnitCircle() {
    glm::vec2 point;
    do {
        point = {SignedUnit(), SignedUnit()};
    } while (point.x * point.x + point.y * point.y > 1.0f);
    return point;
}

glm::vec3 Random::insideUnitSphere() {
    glm::vec3 point;
    do {
        point = {SignedUnit(), SignedUnit(), SignedUnit()};
    } while (point.x * point.x + point.y * point.y + point.z * point.z > 1.0f);
    return point;
}

glm::vec3 Random::onUnitSphere() {
    glm::vec3 point;
    float lengthSquared;
    do {
        point = {SignedUnit(), SignedUnit(), SignedUnit()};
        lengthSquared = point.x * point.x + point.y * point.y + point.z * point.z;
    } while (lengthSquared > 1.0f || lengthSquared < kMinDirectionLengthSquared);
    return point / std::sqrt(lengthSquared);
}

} // namespace engine
