#pragma once

#include "fighters/ragdoll/anim/RoleState.h"
#include "fighters/ragdoll/anim/RoleStatePhysicsAnimConfig.h"
#include "fighters/ragdoll/anim/WeaponAtkPhysicsAnimConfig.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace Zor {

class APRController;
class Role;

// A character's state animations: every physics step it derives the movement state from the flags its
// other parts write and starts that state's animation on the ragdoll's Normal channel; the weapon
// holder starts the weapon's attack animation on the Atk channel through it.
class RoleStateAnim : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // From the character's set-up, after the controller's: takes the character, its controller and
    // animation component, and starts the Idle state.
    void Init(Role* owner);
    // At the end of the character's set-up: takes the character's controller again.
    void PostInit();
    // The state step, from the character's physics step after the controller's and riding's.
    void OnFixedUpdate();

    RoleState CurState() const { return curState; }
    void SetIsWalking(bool walking);
    void SetIsAtk(bool atking);
    // Ignored while the state is Sorption: a character held by a suction weapon stays held.
    void SetIsInAir(bool inAir);
    void SetIsAbsorping(bool absorping);
    void SetRidePreparing(bool preparing);

    // Quits the Normal channel and, for a state other than Idle and Air, starts its animation.
    void StartPlayStateAnim();
    // The first matching entry's animation; null when there is none.
    const PhysicsAnim* GetStateAnim(RoleState state) const;
    // Quits the Atk channel and starts that weapon's attack animation, when it has one.
    void StartPlayWeaponAnim(const std::string& itemID);
    const PhysicsAnim* GetWeaponAtkAnim(const std::string& itemID) const;
    // Plays the named state on the animation component, when there is one.
    void StartAnim(const std::string& stateName);
    // The length of the animation component's first clip; -1 without one.
    float GetAnimPlayTime() const;

    Role* role() const { return role_.get(); }

    // The character's controller.
    engine::Ref<APRController> apr;
    // The object's state-machine animation component, when it has one.
    engine::Ref<engine::Animator> animator;
    // Written by the controller's steering step.
    bool isWalking = false;
    // Written by the weapon holder at attack start and end; the state choice does not read it.
    bool isAtking = false;
    // Written by the controller's ground check through SetIsInAir.
    bool isInAir = false;
    // Held by a suction weapon.
    bool isAbsorping = false;
    // Written by riding; the state choice does not read it.
    bool isRidePreparing = false;
    // The state of this step.
    RoleState curState = RoleState::Null;
    // The state at the last change.
    RoleState lastState = RoleState::Null;
    // The state animations (template).
    std::vector<RoleStatePhysicsAnimConfig> statePhyAnimCfgs;
    // The weapon attack animations (template).
    std::vector<WeaponAtkPhysicsAnimConfig> weaponAtkPhyAnimCfgs;

private:
    // The character.
    engine::Ref<Role> role_;
};

} // namespace Zor
