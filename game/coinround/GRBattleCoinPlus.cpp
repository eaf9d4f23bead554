#include "game/coinround/GRBattleCoinPlus.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

GRBattleCoinPlus::~GRBattleCoinPlus() = default;

void GRBattleCoinPlus::Fields(engine::FieldVisitor& /*visitor*/) {}

void GRBattleCoinPlus::Init() {}

void GRBattleCoinPlus::OnGameStart() {}

void GRBattleCoinPlus::OnUpdate() {}

void GRBattleCoinPlus::OnFixedUpdate() {}

void GRBattleCoinPlus::OnGameEnd() {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GRBattleCoinPlus)
