/*
 * Registers the empty marker component so that scene data can name it.
 */
#include "game/config/GameStarter.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Zor::GameStarter)
