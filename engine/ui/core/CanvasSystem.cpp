#include "engine/ui/core/CanvasSystem.h"

#include "engine/core/StableSort.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/UIGeometry.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StepHold.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

bool IsRoot(const Canvas* canvas) {
    Transform* parent = canvas->transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

// An overlay is drawn over everything: over every canvas that belongs to a camera's picture, camera
// space or world space, whatever their sorting orders. A camera-space canvas stays in that picture
// while it waits for its camera, so giving it one later does not move it over or under an overlay.
bool IsOverlay(const Canvas* canvas) {
    return canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
}

// Screen-space vertices keep the depth their elements were placed at; none is tested, so any range
// that holds them serves.
constexpr float kScreenDepthRange = 100000;

// The whole pixels a clip rectangle touches.
glm::ivec4 PixelRect(const Rect& rect) {
    const glm::ivec2 lo(static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)));
    const glm::ivec2 hi(static_cast<int>(std::ceil(rect.x + rect.width)),
                        static_cast<int>(std::ceil(rect.y + rect.height)));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

CanvasSystem& CanvasSystem::Get() {
    static CanvasSystem system;
    // Canvases are laid out while the steps are held, so that the platform's overlays show.
    static const bool runsWhileHeld = (StepHold::RunWhileHeld(&system, true), true);
    (void)runsWhileHeld;
    return system;
}

void CanvasSystem::Install() {
    Runtime::Get().AddSystem(&Get());
    RenderSystem::Get().SetUISource(&Get());
}

void CanvasSystem::OnLateFrame() {
    UpdateLayout();
}

void CanvasSystem::CollectUI(glm::ivec2 screenSize, UIGeometry& out) {
    BuildBatches();
    out.vertices = batcher_.vertices();
    out.indices = batcher_.indices();
    const glm::vec2 size(screenSize);
    const glm::mat4 screen = glm::ortho(0.0f, size.x, 0.0f, size.y, -kScreenDepthRange, kScreenDepthRange);
    for (const UIBatcher::Batch& batch : batcher_.batches()) {
        UIDraw draw;
        draw.texture = batch.texture;
        draw.material = batch.material;
        draw.firstIndex = batch.firstIndex;
        draw.indexCount = batch.indexCount;
        if (batch.canvas->isScreenSpace()) {
            draw.viewProjection = screen;
            draw.viewport = {0, 0, screenSize.x, screenSize.y};
            draw.clipped = batch.clipped;
            draw.scissor = PixelRect(batch.clip);
        } else {
            Camera* camera = batch.canvas->eventCamera();
            if (!camera) {
                continue;
            }
            // A world canvas's masks cut in its own plane, not on the screen; it draws uncut.
            draw.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
            draw.viewport = camera->pixelRect();
            draw.target = camera->targetTexture().get();
        }
        out.draws.push_back(draw);
    }
}

glm::vec2 CanvasSystem::screenSize() {
    return {Screen::width(), Screen::height()};
}

void CanvasSystem::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvases_.push_back(canvas);
    }
}

void CanvasSystem::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void CanvasSystem::CollectRootsBottomFirst(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* canvas : canvases_) {
        if (IsRoot(canvas)) {
            out.push_back(canvas);
        }
    }
    // The canvases of the cameras' pictures come first, then the overlays; within each, by sorting
    // order, and among equal orders the canvas enabled last draws on top.
    StableSort(out, sortScratch_, [](const Canvas* a, const Canvas* b) {
        const bool aOver = IsOverlay(a);
        const bool bOver = IsOverlay(b);
        return aOver != bOver ? bOver : a->sortingOrder < b->sortingOrder;
    });
}

void CanvasSystem::CollectCanvasesTopFirst(std::vector<Canvas*>& out) const {
    CollectRootsBottomFirst(out);
    std::reverse(out.begin(), out.end());
}

std::vector<Canvas*> CanvasSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> roots;
    CollectCanvasesTopFirst(roots);
    return roots;
}

void CanvasSystem::UpdateLayout() {
    CollectCanvasesTopFirst(layoutOrder_);
    // By index: a layout that turns a canvas on adds to the canvas list, never to this order.
    for (size_t i = 0; i < layoutOrder_.size(); ++i) {
        Canvas* canvas = layoutOrder_[i];
        canvas->FitScreen(screenSize());
        LayoutRebuilder::Rebuild(*canvas->transform());
    }
}

const UIBatcher& CanvasSystem::BuildBatches() {
    CollectRootsBottomFirst(drawOrder_);
    batcher_.Build(drawOrder_);
    return batcher_;
}

} // namespace engine
