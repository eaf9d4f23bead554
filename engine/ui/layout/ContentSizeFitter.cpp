/*
 * Measures the preferred size along each constrained axis and resizes the object's own rectangle
 * to match.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <cmath>

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& visitor) {
    visitor("horizontalFit", horizontalFit);
    visitor("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const FitMode fits[2] = {horizontalFit, verticalFit};
    // Width is settled before height is measured, so a height that depends on the width sees the
    // new one.
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float wanted = LayoutRebuilder::PreferredSize(*rect, axis);
        // Differences up to 0.001 are ignored, so an already fitted rectangle is not written again
        // over rounding noise.
        if (std::abs(rect->rect().size()[axis] - wanted) > 0.001f) {
            rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), wanted);
        }
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ContentSizeFitter)
