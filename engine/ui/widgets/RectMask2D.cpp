/*
 * Gives the clip rectangle of its object in world space, shrunk by the padding if there is any;
 * padding is taken off in local units, before the transform.
 */
#include "engine/ui/widgets/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"

namespace engine {

void RectMask2D::Fields(FieldVisitor& visitor) {
    visitor("padding", padding);
}

Rect RectMask2D::ClipRect() const {
    if (padding == glm::vec4(0)) {
        return WorldRectOf(*this);
    }
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    const Rect local = rect->rect();
    const glm::vec2 lo = local.min() + glm::vec2(padding.x, padding.y);
    // Padding wider than the rectangle leaves an empty clip at lo, not an inverted one.
    const glm::vec2 hi = glm::max(lo, local.max() - glm::vec2(padding.z, padding.w));
    const glm::vec2 a(transform()->TransformPoint(glm::vec3(lo, 0)));
    const glm::vec2 b(transform()->TransformPoint(glm::vec3(hi, 0)));
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectMask2D)
