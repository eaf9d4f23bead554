#pragma once

#include "engine/ui/core/Rect.h"

namespace engine {

class Graphic;

// One graphic of a canvas as drawing and hit-testing see it: the state its ancestors hand down.
struct CanvasElement {
    Graphic* graphic = nullptr;
    // The product of the alphas of the canvas groups above it.
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    // Masks above it cut it to clip, in screen space.
    bool clipped = false;
    Rect clip;
};

} // namespace engine
