#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasElement.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Graphic;

// Lets the event system hit the graphics of the canvas on its object.
class GraphicRaycaster final : public Behaviour {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        // The canvas's sorting order and the graphic's place in drawing order.
        int sortingOrder = 0;
        int depth = 0;
    };

    // The graphics under the screen point, topmost first: only raycast targets whose groups block
    // raycasts, within the masks above them. A world-space canvas is hit along its event camera's
    // ray (nothing is hit without a camera); its masks do not cut the pointer, as they do not cut
    // its drawing.
    void Raycast(glm::vec2 screenPoint, std::vector<Hit>& out) const;

private:
    // Scratch kept between calls.
    mutable std::vector<CanvasElement> elements_;
};

} // namespace engine
