/*
 * Registers the example component with the engine's component registry.
 */
#include "framework/tools/TargetExample.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Framework::TargetExample)
