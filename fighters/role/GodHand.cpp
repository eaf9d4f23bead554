#include "fighters/role/GodHand.h"

#include "fighters/role/Role.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Zor {

void GodHand::Init(Role* role, GodHandType handType) {
    if (!role) {
        engine::Destroy(gameObject());
        return;
    }
    isInit = true;
    targetRole_ = role;
    type = handType;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GodHand)
