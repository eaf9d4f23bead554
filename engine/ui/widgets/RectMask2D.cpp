#include "engine/ui/widgets/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rect RectMask2D::ClipRect() const {
    return WorldRectOf(*this);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectMask2D)
