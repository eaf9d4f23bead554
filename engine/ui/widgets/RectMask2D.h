#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Clipper.h"

namespace engine {

// Cuts everything under it to its rectangle without needing a graphic of its own.
class RectMask2D final : public Behaviour, public Clipper {
public:
    bool IsClipping() const override { return isActiveAndEnabled(); }
    Rect ClipRect() const override;
};

} // namespace engine
