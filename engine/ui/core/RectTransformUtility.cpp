/*
 * Settles which camera, if any, a screen-point query should follow, then hands the query to the
 * rectangle itself. The public methods all pass the caller's camera through CameraFor first, and
 * nothing is kept between calls, so a change of canvas mode or parent counts from the next query
 * on.
 */
#include "engine/ui/core/RectTransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
    return rect.ScreenPointToLocalPoint(screenPoint, localPoint, CameraFor(rect, camera));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec3& worldPoint) {
    return rect.ScreenPointToWorldPoint(screenPoint, worldPoint, CameraFor(rect, camera));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    return rect.ContainsScreenPoint(screenPoint, CameraFor(rect, camera));
}

const Camera* RectTransformUtility::CameraFor(const RectTransform& rect, const Camera* camera) {
    if (!camera) {
        return nullptr;
    }
    // A nested canvas draws the way its outermost canvas does.
    const Canvas* outermost = nullptr;
    // The walk starts at the rectangle's own object and goes on to the root, so the last canvas
    // found overwrites the nearer ones.
    for (const Transform* t = rect.transform(); t; t = t->parent()) {
        if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    // A rectangle under no canvas gets no camera either.
    return outermost && !outermost->isScreenSpace() ? camera : nullptr;
}

} // namespace engine
