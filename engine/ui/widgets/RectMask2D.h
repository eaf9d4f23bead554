#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Clipper.h"

#include <glm/glm.hpp>

namespace engine {

// Cuts everything under it to its rectangle without needing a graphic of its own, less its padding.
class RectMask2D final : public Behaviour, public Clipper {
public:
    void Fields(FieldVisitor& visitor) override;
    bool IsClipping() const override { return isActiveAndEnabled(); }
    Rect ClipRect() const override;

    // Units of the rectangle kept out of the cut at its left, bottom, right and top edges, so a mask can
    // leave a band of the screen free of what it holds while its children keep their own positions.
    glm::vec4 padding = glm::vec4(0);
};

} // namespace engine
