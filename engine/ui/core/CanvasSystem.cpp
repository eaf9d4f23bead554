#include "engine/ui/core/CanvasSystem.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

namespace {

bool IsRoot(const Canvas* canvas) {
    Transform* parent = canvas->transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

} // namespace

CanvasSystem& CanvasSystem::Get() {
    static CanvasSystem system;
    return system;
}

void CanvasSystem::Install() {
    Runtime::Get().AddSystem(&Get());
}

void CanvasSystem::OnLateFrame() {
    UpdateLayout();
}

void CanvasSystem::OnRender() {
    BuildBatches();
    if (drawHook_) {
        drawHook_(batcher_);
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

std::vector<Canvas*> CanvasSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_) {
        if (IsRoot(canvas)) {
            roots.push_back(canvas);
        }
    }
    // Among equal sorting orders the canvas enabled last draws on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::reverse(roots.begin(), roots.end());
    return roots;
}

void CanvasSystem::UpdateLayout() {
    for (Canvas* canvas : CanvasesTopFirst()) {
        canvas->FitScreen(screenSize());
        LayoutRebuilder::Rebuild(*canvas->transform());
    }
}

const UIBatcher& CanvasSystem::BuildBatches() {
    std::vector<Canvas*> canvases = CanvasesTopFirst();
    std::reverse(canvases.begin(), canvases.end());
    batcher_.Build(canvases);
    return batcher_;
}

} // namespace engine
