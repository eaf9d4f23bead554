/*
 * Tests a screen point against the elements of one canvas, walking them in reverse drawing order
 * so that the topmost hit comes first. An object without a canvas yields no hits.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<Hit>& out) const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) {
        return;
    }
    const Camera* camera = canvas->eventCamera();
    if (!canvas->isScreenSpace() && !camera) {
        return;
    }
    elements_.clear();
    canvas->CollectElements(elements_);
    // The index is signed, so an empty list starts at -1 and the loop does not run.
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
        const CanvasElement& e = elements_[i];
        // Clip rectangles are in screen pixels, which only a screen-space canvas's masks cut in.
        const bool clippedAway = e.clipped && canvas->isScreenSpace() && !e.clip.Contains(screenPoint);
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || clippedAway) {
            continue;
        }
        if (e.graphic->Raycast(screenPoint, camera)) {
            // Hits are appended and the list is not cleared here, so one list can gather several
            // canvases.
            out.push_back({e.graphic, canvas->sortingOrder, i});
        }
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::GraphicRaycaster)
