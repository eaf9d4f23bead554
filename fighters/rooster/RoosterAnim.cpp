/*
 * Passes the rooster's walk, attack and idle states on as booleans to the Animator that Init looks
 * up under the rooster's model. Init has to come first: while anim is null, SetFlag drops the
 * value and does not replay it later.
 */
#include "fighters/rooster/RoosterAnim.h"

#include "fighters/rooster/Rooster.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

void RoosterAnim::Init(Rooster* owner) {
    rooster = owner;
    engine::GameObject* model = owner ? owner->rModel.get() : nullptr;
    anim = model ? model->GetComponentInChildren<engine::Animator>() : nullptr;
}

void RoosterAnim::SetWalkSate(bool walking) {
    SetFlag("Move", walking);
}

void RoosterAnim::SetAtkState(bool attacking) {
    SetFlag("Attack", attacking);
}

void RoosterAnim::SetIdleState(bool standing) {
    SetFlag("IsStand", standing);
}

void RoosterAnim::SetFlag(const char* name, bool value) {
    if (engine::Animator* animator = anim.get()) {
        animator->SetBool(name, value);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoosterAnim)
