#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

// Screen-point conversions for a rectangle on a canvas of any render mode, for callers that hold the
// camera a canvas is drawn with. The camera counts only for a rectangle on a world-space canvas:
// screen-space canvases, camera space included, are laid out in screen pixels, so for them the
// conversion is the same with a camera or without one.
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera);

private:
    // The camera to follow for the rectangle: the given one when its outermost canvas is in world
    // space, else none.
    static const Camera* CameraFor(const RectTransform& rect, const Camera* camera);
};

} // namespace engine
