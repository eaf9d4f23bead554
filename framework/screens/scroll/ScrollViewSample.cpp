/*
 * Asks the ScrollViewHelper on the same object for 16 cells at start, and does nothing when there
 * is no helper.
 */
#include "framework/screens/scroll/ScrollViewSample.h"

#include "framework/screens/scroll/ScrollViewHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Framework {

void ScrollViewSample::Start() {
    if (auto* helper = gameObject()->GetComponent<ScrollViewHelper>()) {
        helper->InitContent(16);
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::ScrollViewSample)
