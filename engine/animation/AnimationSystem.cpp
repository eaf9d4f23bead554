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
    std::vector<Animator*> animators(Animator::all());
    for (Animator* animator : animators) {
        animator->Step(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                                : Time::deltaTime());
    }
    std::vector<Animation*> animations(Animation::all());
    for (Animation* animation : animations) {
        animation->Step(Time::deltaTime());
    }
}

} // namespace engine
