#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<Hit>& out) const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->isScreenSpace()) {
        return;
    }
    std::vector<CanvasElement> elements;
    canvas->CollectElements(elements);
    for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
        const CanvasElement& e = elements[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || (e.clipped && !e.clip.Contains(screenPoint))) {
            continue;
        }
        if (e.graphic->Raycast(screenPoint)) {
            out.push_back({e.graphic, canvas->sortingOrder, i});
        }
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::GraphicRaycaster)
