#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasElement.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Behaviour;
class Camera;
class CanvasGroup;
class Clipper;
class GameObject;
class Graphic;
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

    // The camera whose rays meet this canvas's plane: none for screen-space canvases, overlay and
    // camera space alike, since they are laid out in screen pixels whatever camera draws them; for a
    // world-space canvas its worldCamera, else the main camera, which also draws it.
    Camera* eventCamera() const;
    // The event camera of the canvas an element lies under; null outside any canvas.
    static Camera* EventCameraOf(const Component& element);

    // The graphics under this canvas in drawing order (later ones on top), with what their groups and
    // masks hand down; inactive and disabled ones are left out. Which graphics, groups and masks lie
    // under the canvas is kept from one call to the next until the canvas structure changes; their
    // activation, enabled flags, alphas and clip rectangles are read at each call.
    void CollectElements(std::vector<CanvasElement>& out) const;
    // The size fitters and layout groups under the canvas in the order they run: children before
    // parents, and on each object the fitters before the groups. Inactive and disabled ones are in
    // the list too; the caller skips them.
    const std::vector<Behaviour*>& LayoutControllers() const;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top and takes the pointer first.
    int sortingOrder = 0;
    // The camera that draws a camera-space canvas, or none (then it draws as an overlay).
    Ref<Camera> worldCamera;
    // Distance of a camera-space canvas in front of its camera, in world units.
    float planeDistance = 100;

private:
    // An object under the canvas that carries canvas groups or clippers, and so hands state down.
    struct StateNode {
        // The node above it, whose children's state it starts from; -1 for the canvas's defaults.
        int parent = -1;
        // Its groups and clippers, in component order, as ranges of groups_ and clippers_.
        uint32_t firstGroup = 0;
        uint32_t groupCount = 0;
        uint32_t firstClipper = 0;
        uint32_t clipperCount = 0;
    };
    // A graphic under the canvas and the node whose state it takes: the state its own object's
    // groups make when ownNode, else the state handed to the children of that node (or the defaults).
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        int node = -1;
        bool ownNode = false;
    };

    void RefreshStructure() const;
    void AddStructure(const GameObject& object, int node) const;

    // Everything under the canvas, inactive objects too, as of the structure version below.
    mutable std::vector<StateNode> nodes_;
    mutable std::vector<const CanvasGroup*> groups_;
    mutable std::vector<const Clipper*> clippers_;
    mutable std::vector<GraphicEntry> graphics_;
    mutable std::vector<Behaviour*> layoutControllers_;
    mutable uint64_t structureVersion_ = ~uint64_t(0);
    // Scratch for each node's own state and the state it hands to its children.
    mutable std::vector<CanvasElement> ownStates_;
    mutable std::vector<CanvasElement> childStates_;
};

} // namespace engine
