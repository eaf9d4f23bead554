#include "screens/common/BubbleFit.h"

#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"

#include <algorithm>

namespace Zor {

glm::vec2 BubbleFit::KeepInside(glm::vec2 point, const engine::RectTransform& bubble,
                                const engine::RectTransform* area) {
    if (!area) {
        return point;
    }
    // Where the point is near the screen's edge the bubble slides in rather than lose its text off the
    // edge; one wider than the screen keeps its left (or lower) edge on it.
    const engine::Rect own = bubble.rect();
    const engine::Rect room = area->rect();
    for (int axis = 0; axis < 2; ++axis) {
        const float low = room.min()[axis] - own.min()[axis];
        const float high = room.max()[axis] - own.max()[axis];
        point[axis] = std::max(std::min(point[axis], high), low);
    }
    return point;
}

} // namespace Zor
