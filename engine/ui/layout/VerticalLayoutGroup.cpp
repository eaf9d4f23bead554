/*
 * Registers the column layout as a component; its layout behaviour is inherited.
 */
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::VerticalLayoutGroup)
