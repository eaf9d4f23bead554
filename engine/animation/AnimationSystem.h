#pragma once

#include "engine/scene/System.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

// Steps every enabled animator and legacy animation after LateUpdate, each by scaled or real time
// as its update mode asks.
class AnimationSystem final : public System {
public:
    static AnimationSystem& Get();
    void OnLateFrame() override;

private:
    // The lists as the step began, kept between frames so that taking them needs no new room.
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
};

} // namespace engine
