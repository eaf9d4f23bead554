#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Clipper.h"

namespace engine {

// Cuts everything under it to its rectangle, as drawn and as hit. Its own graphic shows only when
// showMaskGraphic is set.
class Mask final : public Behaviour, public Clipper {
public:
    void Fields(FieldVisitor& visitor) override;

    bool IsClipping() const override { return isActiveAndEnabled(); }
    Rect ClipRect() const override;

    bool showMaskGraphic = true;
};

} // namespace engine
