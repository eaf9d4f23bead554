#pragma once

#include "engine/ui/core/CanvasStructure.h"
#include "engine/ui/core/Rect.h"

namespace engine {

class Component;

// A component that cuts what lies under it in the hierarchy to its own rectangle.
class Clipper {
public:
    virtual ~Clipper() = default;

    virtual bool IsClipping() const = 0;
    // The screen-space rectangle everything under it is cut to.
    virtual Rect ClipRect() const = 0;

protected:
    // The screen-space rectangle of the component's object.
    static Rect WorldRectOf(const Component& component);

private:
    CanvasStructure::Member structureMember_;
};

} // namespace engine
