#pragma once

#include "engine/render/UISource.h"
#include "engine/scene/System.h"
#include "engine/ui/draw/UIBatcher.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;

// Steps the canvases once a frame after the components' late step: fits the screen-space canvases to
// the screen and runs the layout controllers. In the render step it builds the batched geometry the
// renderer draws after the 3-D cameras, with where each batch goes. Headless, all of it runs the same
// and the null renderer keeps the frame's geometry for tests to read.
class CanvasSystem final : public System, public UISource {
public:
    static CanvasSystem& Get();
    // Adds the system to the frame loop unless it is already there, again after a runtime reset, and
    // makes it the renderer's source of canvas geometry.
    static void Install();

    void OnLateFrame() override;
    // Builds the batches and places them: screen-space canvases (overlay and camera space, both laid
    // out in screen pixels) by a projection of the screen, world-space ones by the view of their
    // camera, or of the main camera when they have none.
    void CollectUI(glm::ivec2 screenSize, UIGeometry& out) override;

    // The size in pixels of the screen the canvases cover.
    static glm::vec2 screenSize();

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // The root canvases, the one drawn on top first.
    std::vector<Canvas*> CanvasesTopFirst() const;
    // The same into out, whose room is reused.
    void CollectCanvasesTopFirst(std::vector<Canvas*>& out) const;

    // Fits and lays out every canvas now, as the late step does.
    void UpdateLayout();
    // Builds the geometry of every canvas, bottom first, as the render step does.
    const UIBatcher& BuildBatches();
    const UIBatcher& batches() const { return batcher_; }

private:
    CanvasSystem() = default;

    // The root canvases in drawing order, the one drawn on top last.
    void CollectRootsBottomFirst(std::vector<Canvas*>& out) const;

    std::vector<Canvas*> canvases_;
    UIBatcher batcher_;
    // The orders of the late step and the render step, and the sort's merge buffer, kept between
    // frames so ordering the canvases allocates nothing once warm.
    std::vector<Canvas*> layoutOrder_;
    std::vector<Canvas*> drawOrder_;
    mutable std::vector<Canvas*> sortScratch_;
};

} // namespace engine
