/*
 * Clips to the world rectangle of its own object and stores the flag that Graphic::IsDrawn reads
 * to hide the mask's graphic.
 */
#include "engine/ui/widgets/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace engine {

void Mask::Fields(FieldVisitor& visitor) {
    visitor("showMaskGraphic", showMaskGraphic);
}

Rect Mask::ClipRect() const {
    return WorldRectOf(*this);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Mask)
