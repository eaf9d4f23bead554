#pragma once

#include "engine/core/Color.h"

namespace engine {

// Channel by channel, t unclamped.
inline Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
