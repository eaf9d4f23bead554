#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasElement.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;
class RectTransform;

// The root of a tree of canvas elements. Screen-space canvases are laid out in screen pixels (origin
// lower left) whatever camera draws them; a world-space canvas keeps its own transform.
class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Pixels per canvas unit, from the scaler on this object (1 without one).
    float scaleFactor() const;
    // Sizes and places a screen-space canvas's rectangle to cover the screen.
    void FitScreen(glm::vec2 screenSize);

    // The graphics under this canvas in drawing order (later ones on top), with what their groups and
    // masks hand down; inactive and disabled ones are left out.
    void CollectElements(std::vector<CanvasElement>& out) const;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top and takes the pointer first.
    int sortingOrder = 0;
    // The camera that draws a camera-space canvas, or none (then it draws as an overlay).
    Ref<Camera> worldCamera;
    // Distance of a camera-space canvas in front of its camera, in world units.
    float planeDistance = 100;
};

} // namespace engine
