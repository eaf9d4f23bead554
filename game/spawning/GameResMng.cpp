#include "game/spawning/GameResMng.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

GameResMng::~GameResMng() = default;

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameResMng)
