#include "game/rules/GameRuleMng.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

GameRuleMng::~GameRuleMng() = default;

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameRuleMng)
