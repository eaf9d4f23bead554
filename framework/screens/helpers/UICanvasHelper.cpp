/*
 * Sets the canvas scaler's match once from the shapes of the screen and the reference layout.
 * Awake does this unless Init has already run; a direct call to Init calculates it again.
 */
#include "framework/screens/helpers/UICanvasHelper.h"

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/CanvasScaler.h"

namespace Framework {

void UICanvasHelper::Fields(engine::FieldVisitor& visitor) {
    visitor("expand", expand);
}

void UICanvasHelper::Awake() {
    if (!_init) {
        Init();
    }
}

// For a 720 x 1280 reference (1.778), a 1080 x 2340 screen (2.167) is taller, so the result is 0:
// at a width scale of 1.5 the layout is 1920 high and fits. With expand true the answer flips to
// 1.
float UICanvasHelper::ChooseMatch(float rx, float ry, float w, float h, bool expand) {
    if (rx < ry) {
        const bool notTaller = h / w <= ry / rx;
        return notTaller != expand ? 1.0f : 0.0f;
    }
    const bool wider = w / h > rx / ry;
    return wider != expand ? 1.0f : 0.0f;
}

void UICanvasHelper::Init() {
    _init = true;
    _canvasScaler = gameObject()->GetComponentInChildren<engine::CanvasScaler>(true);
    engine::CanvasScaler* scaler = _canvasScaler.get();
    if (!scaler) {
        return;
    }
    const glm::vec2 reference = scaler->referenceResolution;
    scaler->matchWidthOrHeight =
        ChooseMatch(reference.x, reference.y, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height()), expand);
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UICanvasHelper)
