#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Get() {
    static TweenSystem system;
    return system;
}

void TweenSystem::Install() {
    Runtime::Get().AddSystem(&Get());
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    Install();
    tweens_.push_back(std::move(tween));
}

void TweenSystem::Remove(const Tween* tween) {
    std::erase_if(tweens_, [tween](const auto& t) { return t.get() == tween; });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    int count = 0;
    for (const auto& tween : std::vector(tweens_)) {
        if (target && tween->target() == target && tween->IsActive()) {
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

void TweenSystem::OnLateFrame() {
    // Callbacks may start or kill tweens; the ones running at the start of the step are stepped. The
    // snapshot keeps its room between frames, so a step allocates nothing once warm.
    stepping_.assign(tweens_.begin(), tweens_.end());
    for (const auto& tween : stepping_) {
        tween->Advance(tween->unscaled() ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    stepping_.clear();
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive(); });
}

} // namespace engine
