#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which; symmetric, everything collides until told otherwise.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { Reset(); }

    bool Collides(int a, int b) const { return (rows_[Index(a)] >> Index(b)) & 1u; }
    void SetCollides(int a, int b, bool collide);
    // The layers that collide with the given one, as a bit mask.
    uint32_t CollidingLayers(int layer) const { return rows_[Index(layer)]; }
    void Reset() { rows_.fill(~0u); }

private:
    static size_t Index(int layer) { return static_cast<size_t>(layer & 31); }

    std::array<uint32_t, 32> rows_;
};

} // namespace engine
