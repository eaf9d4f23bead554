#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One seeded sequence of random numbers: xorshift128 over integer state, with floats built from its
// bits, so a seed gives the same draws on every platform. Separate streams never disturb one another:
// what draws from one leaves every other's sequence as it was.
class RandomStream {
public:
    explicit constexpr RandomStream(uint32_t seed) : state_(SeedState(seed)) {}

    void InitState(uint32_t seed) { state_ = SeedState(seed); }

    uint32_t NextUInt();

    // Inclusive at both ends; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Exclusive at the top; returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

    // In [0, 1], both ends included.
    float value();

    glm::vec2 insideUnitCircle();
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();

private:
    using State = std::array<uint32_t, 4>;

    // The Mersenne Twister's initializer spreads a 32-bit seed over the whole state and never yields
    // the all-zero state xorshift cannot leave.
    static constexpr State SeedState(uint32_t seed) {
        State state{seed, 0, 0, 0};
        for (uint32_t i = 1; i < state.size(); ++i) {
            state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
        }
        return state;
    }

    // Inclusive at both ends.
    float SignedUnit() { return Range(-1.0f, 1.0f); }

    State state_;
};

} // namespace engine
