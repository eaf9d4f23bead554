/*
 * Passes depth, render mode and reference resolution on to the canvas and scaler of its own
 * object, which Awake looks up. A setter called before that, or on an object without the
 * component, changes nothing.
 */
#include "framework/screens/helpers/UIAdapter.h"

#include "framework/screens/helpers/UICanvasHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"

namespace Framework {

void UIAdapter::Awake() {
    _canvas = gameObject()->GetComponent<engine::Canvas>();
    _canvasScaler = gameObject()->GetComponent<engine::CanvasScaler>();
}

void UIAdapter::Start() {
    // A helper already in the template is kept with its own expand setting; an added one starts
    // with expand false.
    _canvasHelper = gameObject()->GetComponent<UICanvasHelper>();
    if (!_canvasHelper) {
        _canvasHelper = gameObject()->AddComponent<UICanvasHelper>();
    }
}

void UIAdapter::SetDepth(int depth) {
    if (engine::Canvas* canvas = _canvas.get()) {
        canvas->sortingOrder = depth;
    }
}

void UIAdapter::SetRenderMode(int mode) {
    if (engine::Canvas* canvas = _canvas.get()) {
        // The number is cast without a check, so it must be a value of Canvas::RenderMode.
        canvas->renderMode = static_cast<engine::Canvas::RenderMode>(mode);
    }
}

void UIAdapter::SetReSolution(glm::vec2 resolution) {
    if (engine::CanvasScaler* scaler = _canvasScaler.get()) {
        scaler->referenceResolution = resolution;
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UIAdapter)
