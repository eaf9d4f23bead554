/*
 * Registers the row layout component; its placement comes from the base class.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::HorizontalLayoutGroup)
