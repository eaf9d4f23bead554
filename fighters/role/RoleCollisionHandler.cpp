/*
 * Registers the otherwise empty component type with the engine's component registry.
 */
#include "fighters/role/RoleCollisionHandler.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Zor::RoleCollisionHandler)
