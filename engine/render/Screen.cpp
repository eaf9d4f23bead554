/*
 * Stores the drawable size, raising zero or negative sides to 1.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

} // namespace engine
