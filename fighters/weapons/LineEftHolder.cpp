/*
 * Makes the aim-line marker class known to the component registry.
 */
#include "fighters/weapons/LineEftHolder.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Zor::LineEftHolder)
