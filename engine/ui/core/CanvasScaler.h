#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

// How a canvas's units relate to screen pixels.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    void Fields(FieldVisitor& visitor) override;

    // Pixels per canvas unit on a screen of this size. Scaling with the screen blends the width and
    // height ratios geometrically, so a match halfway between grows as fast in both directions.
    float ScaleFactorFor(glm::vec2 screenSize) const;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The layout's design size in canvas units.
    glm::vec2 referenceResolution{720, 1280};
    // 0 keeps the reference width on screen, 1 the reference height.
    float matchWidthOrHeight = 0;
    // Pixels per unit in constant-pixel-size mode.
    float scaleFactor = 1;
};

} // namespace engine
