#include "engine/core/RandomStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 23 random bits over their largest value: exact in a float and correctly rounded by IEEE division,
// so 0 and 1 are both reachable and every platform gets the same float.
constexpr uint32_t kFloatBits = 0x7FFFFF;

// Points this close to the centre have no reliable direction once normalised.
constexpr float kMinDirectionLengthSquared = 1e-6f;

} // namespace

uint32_t RandomStream::NextUInt() {
    uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

float RandomStream::value() {
    return static_cast<float>(NextUInt() & kFloatBits) / static_cast<float>(kFloatBits);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    float t = value();
    // Weighting both ends cannot overflow and gives each bound exactly at t = 0 and t = 1; the clamp
    // absorbs rounding in between.
    float result = minInclusive * (1.0f - t) + maxInclusive * t;
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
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
glm::vec2 RandomStream::insideUnitCircle() {
    glm::vec2 point;
    do {
        point = {SignedUnit(), SignedUnit()};
    } while (point.x * point.x + point.y * point.y > 1.0f);
    return point;
}

glm::vec3 RandomStream::insideUnitSphere() {
    glm::vec3 point;
    do {
        point = {SignedUnit(), SignedUnit(), SignedUnit()};
    } while (point.x * point.x + point.y * point.y + point.z * point.z > 1.0f);
    return point;
}

glm::vec3 RandomStream::onUnitSphere() {
    glm::vec3 point;
    float lengthSquared;
    do {
        point = {SignedUnit(), SignedUnit(), SignedUnit()};
        lengthSquared = point.x * point.x + point.y * point.y + point.z * point.z;
    } while (lengthSquared > 1.0f || lengthSquared < kMinDirectionLengthSquared);
    return point / std::sqrt(lengthSquared);
}

} // namespace engine
