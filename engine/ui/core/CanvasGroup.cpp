/*
 * Hands a group's alpha and input flags to the field visitor; Canvas::CollectElements reads them
 * at each call, so a change needs no notice.
 */
#include "engine/ui/core/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& visitor) {
    visitor("alpha", alpha);
    visitor("interactable", interactable);
    visitor("blocksRaycasts", blocksRaycasts);
    visitor("ignoreParentGroups", ignoreParentGroups);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup)
