/*
 * Turns flags set from outside into one movement state and plays that state's animation on the
 * ragdoll. The flag setters only store values; the next OnFixedUpdate picks the state and restarts
 * the Normal channel when it differs from lastState. Weapon attacks use the Atk channel and leave
 * the state alone. Both kinds of animation come from serialized lists and need the controller,
 * whereas StartAnim and GetAnimPlayTime work on the separate Animator.
 */
#include "fighters/role/RoleStateAnim.h"

#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

void RoleStateAnim::Fields(engine::FieldVisitor& visitor) {
    visitor("statePhyAnimCfgs", statePhyAnimCfgs);
    visitor("weaponAtkPhyAnimCfgs", weaponAtkPhyAnimCfgs);
}

void RoleStateAnim::Init(Role* owner) {
    role_ = owner;
    // Both states start equal, so the first step starts an animation only if a flag has moved the
    // state off Idle; the call at the end of Init covers Idle itself.
    curState = RoleState::Idle;
    lastState = RoleState::Idle;
    animator = gameObject()->GetComponent<engine::Animator>();
    // The character's set-up has initialised its controller by now, so the first state can use it.
    PostInit();
    if (!apr) {
        engine::Log::Error("RoleStateAnim: " + gameObject()->name + " has no APRController");
    }
    StartPlayStateAnim();
}

void RoleStateAnim::PostInit() {
    apr = role() ? role()->apr.get() : nullptr;
}

void RoleStateAnim::OnFixedUpdate() {
    // The order is the priority: a character absorbed, airborne and walking at once gets Sorption,
    // and Air wins over Walking.
    if (isAbsorping) {
        curState = RoleState::Sorption;
    } else if (isInAir) {
        curState = RoleState::Air;
    } else if (isWalking) {
        curState = RoleState::Walking;
    } else {
        curState = RoleState::Idle;
    }
    if (curState != lastState) {
        StartPlayStateAnim();
        lastState = curState;
    }
}

void RoleStateAnim::SetIsWalking(bool walking) {
    isWalking = walking;
}

void RoleStateAnim::SetIsAtk(bool atking) {
    isAtking = atking;
}

void RoleStateAnim::SetIsInAir(bool inAir) {
    // The test reads curState, not the flag, so the block begins and ends with a state step;
    // meanwhile isInAir keeps its earlier value.
    if (curState == RoleState::Sorption) {
        return;
    }
    isInAir = inAir;
}

void RoleStateAnim::SetIsAbsorping(bool absorping) {
    isAbsorping = absorping;
}

void RoleStateAnim::SetRidePreparing(bool preparing) {
    isRidePreparing = preparing;
}

void RoleStateAnim::StartPlayStateAnim() {
    if (!apr) {
        return;
    }
    // Quitting comes before the test, so entering Idle or Air still ends the previous state's
    // animation.
    apr->QuitPlayAnim(APRAnimType::Normal);
    if (curState == RoleState::Idle || curState == RoleState::Air) {
        return;
    }
    apr->StartPlayAnim(APRAnimType::Normal, GetStateAnim(curState));
}

const PhysicsAnim* RoleStateAnim::GetStateAnim(RoleState state) const {
    for (const RoleStatePhysicsAnimConfig& config : statePhyAnimCfgs) {
        if (config.stateID == state) {
            return &config.anim;
        }
    }
    return nullptr;
}

void RoleStateAnim::StartPlayWeaponAnim(const std::string& itemID) {
    if (!apr) {
        return;
    }
    apr->QuitPlayAnim(APRAnimType::Atk);
    apr->StartPlayAnim(APRAnimType::Atk, GetWeaponAtkAnim(itemID));
}

const PhysicsAnim* RoleStateAnim::GetWeaponAtkAnim(const std::string& itemID) const {
    for (const WeaponAtkPhysicsAnimConfig& config : weaponAtkPhyAnimCfgs) {
        if (config.itemID == itemID) {
            return &config.anim;
        }
    }
    return nullptr;
}

void RoleStateAnim::StartAnim(const std::string& stateName) {
    if (engine::Animator* component = animator.get()) {
        component->Play(stateName);
    }
}

float RoleStateAnim::GetAnimPlayTime() const {
    const engine::Animator* component = animator.get();
    if (!component || !component->runtimeAnimatorController()) {
        return -1;
    }
    const auto clips = component->runtimeAnimatorController()->animationClips();
    // A null first clip also gives -1; later clips are not looked at.
    return clips.empty() || !clips.front() ? -1 : clips.front()->length;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleStateAnim)
