#include "game/rules/GRHomePlus.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

void GRHomePlus::Fields(engine::FieldVisitor& visitor) {
    visitor("toBattleCoinObj", toBattleCoinObj);
    visitor("toBonusCoinTimer", toBonusCoinTimer);
    visitor("addForceTimer", addForceTimer);
    visitor("flyingForce", flyingForce);
}

void GRHomePlus::ShowBounsCoin() {}

void GRHomePlus::AfterCalReward() {}

void GRHomePlus::StartToBonusCoin() {}

void GRHomePlus::OnFixedUpdate() {}

void GRHomePlus::SetBonusCoinActive() {}

void GRHomePlus::StopAddForce() {}

void GRHomePlus::ToBonusCoin() {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GRHomePlus)
