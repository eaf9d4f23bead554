#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::OnLateFrame() {
    // Copies: a curve that switches an object off takes its animators out of the lists.
    animators_.assign(Animator::all().begin(), Animator::all().end());
    for (Animator* animator : animators_) {
        animator->Step(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                                : Time::deltaTime());
    }
    animations_.assign(Animation::all().begin(), Animation::all().end());
    for (Animation* animation : animations_) {
        animation->Step(Time::deltaTime());
    }
}

} // namespace engine
