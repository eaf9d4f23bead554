/*
 * Works out how many screen pixels one canvas unit takes, which Canvas::FitScreen applies as the
 * canvas's scale.
 */
#include "engine/ui/core/CanvasScaler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Fields(FieldVisitor& visitor) {
    visitor("uiScaleMode", uiScaleMode);
    visitor("referenceResolution", referenceResolution);
    visitor("matchWidthOrHeight", matchWidthOrHeight);
    visitor("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    // The logarithms below need positive ratios, so an empty screen or reference falls back to the
    // fixed factor.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return scaleFactor;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    // With ratios of 2 and 0.5 and a match of 0.5, the logarithms 1 and -1 meet at 0, giving a
    // scale of 1.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CanvasScaler)
