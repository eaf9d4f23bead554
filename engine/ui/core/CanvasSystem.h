#pragma once

#include "engine/scene/System.h"
#include "engine/ui/draw/UIBatcher.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;

// Steps the canvases once a frame after the components' late step: fits the screen-space canvases to
// the screen, runs the layout controllers, then builds the batched geometry that the renderer draws
// after the 3-D cameras. Headless, all of it runs the same; only the drawing hook is absent.
class CanvasSystem final : public System {
public:
    static CanvasSystem& Get();
    // Adds the system to the frame loop unless it is already there; again after a runtime reset.
    static void Install();

    void OnLateFrame() override;
    void OnRender() override;

    // The size in pixels of the screen the canvases cover.
    static glm::vec2 screenSize();

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // The root canvases, the one drawn on top first.
    std::vector<Canvas*> CanvasesTopFirst() const;

    // Fits and lays out every canvas now, as the late step does.
    void UpdateLayout();
    // Builds the geometry of every canvas, bottom first, as the render step does.
    const UIBatcher& BuildBatches();
    const UIBatcher& batches() const { return batcher_; }

    // The renderer's hook: called in the render step with the frame's batches.
    using DrawHook = std::function<void(const UIBatcher&)>;
    void SetDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }

private:
    CanvasSystem() = default;

    std::vector<Canvas*> canvases_;
    UIBatcher batcher_;
    DrawHook drawHook_;
};

} // namespace engine
