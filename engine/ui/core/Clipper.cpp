/*
 * Gives clippers the axis-aligned world bounds of their object, or an empty rectangle when it has
 * no RectTransform.
 */
#include "engine/ui/core/Clipper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"

namespace engine {

Rect Clipper::WorldRectOf(const Component& component) {
    auto* rect = component.gameObject()->GetComponent<RectTransform>();
    return rect ? rect->WorldRect() : Rect{};
}

} // namespace engine
