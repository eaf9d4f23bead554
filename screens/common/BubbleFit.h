#pragma once

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

namespace Zor {

// A bubble that follows a point of the world keeps its text on the screen.
class BubbleFit {
public:
    // The bubble's place at the point, moved as little as needed to keep it inside the area.
    static glm::vec2 KeepInside(glm::vec2 point, const engine::RectTransform& bubble,
                                const engine::RectTransform* area);
};

} // namespace Zor
