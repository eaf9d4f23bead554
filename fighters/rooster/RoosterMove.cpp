/*
 * Moves the rooster's body by the input offset and mirrors the result in its walk flag. Each
 * OnUpdate either holds the body or lets KinematicMove::Step move it, and Step's answer becomes
 * isMoving. Apart from that, a countdown started in Init calls ChooseIdle. The owner's rigid has
 * to be set before Init, or no countdown starts.
 */
#include "fighters/rooster/RoosterMove.h"

#include "fighters/rooster/KinematicMove.h"
#include "fighters/rooster/Rooster.h"
#include "fighters/rooster/RoosterAnim.h"
#include "fighters/rooster/RoosterInput.h"
#include "framework/countdowns/CountdownHelper.h"
#include "game/Main.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

// Seconds between two picks of the idle pose.
constexpr float kIdlePickSeconds = 3;

} // namespace

void RoosterMove::Fields(engine::FieldVisitor& visitor) {
    visitor("speed", speed);
    visitor("canMove", canMove);
}

void RoosterMove::OnDestroy() {
    // The countdown's callback is bound to this object, so it must not outlive it.
    Main::RemoveCountdown(idleCDIdx_);
}

void RoosterMove::Init(Rooster* owner) {
    rooster = owner;
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    if (!owner || !owner->rigid || !countdowns) {
        return;
    }
    // A repeated Init replaces the earlier countdown, so two never pick poses side by side.
    Main::RemoveCountdown(idleCDIdx_);
    idleCDIdx_ = countdowns->Regist(kIdlePickSeconds,
                                    Framework::CountdownCallback::Bind<&RoosterMove::ChooseIdle>(this), {}, 1,
                                    {}, true);
}

void RoosterMove::OnUpdate() {
    Rooster* owner = rooster.get();
    engine::Rigidbody* body = owner ? owner->rigid.get() : nullptr;
    if (!body) {
        return;
    }
    RoosterAnim* anim = owner->rAnim.get();
    if (!canMove) {
        KinematicMove::Hold(*body);
        isMoving = false;
        if (anim) {
            anim->SetWalkSate(false);
        }
        return;
    }
    const RoosterInput* input = owner->rInput.get();
    // A rooster without an input component is still stepped, with zero offsets.
    const bool inputZero = !input || input->IsMoveInputZero();
    const bool moving = KinematicMove::Step(*body, input ? input->inputX : 0, input ? input->inputZ : 0,
                                            inputZero, speed, curInput);
    // While walking is allowed the flag is sent only when it changes; the hold branch above sends
    // it each time.
    if (moving != isMoving && anim) {
        anim->SetWalkSate(moving);
    }
    isMoving = moving;
}

void RoosterMove::OnDead() {
    canMove = false;
}

void RoosterMove::ChooseIdle(const std::any&) {
    if (Rooster* owner = rooster.get(); owner && owner->rAnim) {
        owner->rAnim->SetIdleState(engine::Random::Range(0, 5) < 2);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoosterMove)
