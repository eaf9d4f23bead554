#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
}

namespace Framework {

// Plays an animator's states by name with a short cross-fade, slows it for a while, pauses it.
class AnimatorMgr {
public:
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    // Cross-fades over a tenth of the state's length from its start; a state already last played is
    // left alone unless froceReplay.
    void PlayAnim(const std::string& animName, float speed = 1, bool froceReplay = false);
    void PlayAnimWithoutFade(const std::string& animName, float speed = 1, bool froceReplay = false);
    void SlowDownAnim(float needSlowDownTime, float slowRatio);
    void Update(float dt);
    void Pause();
    void Resume();
    // Seconds of the controller's clip of that name; 0 when there is none.
    float GetAnimLength(const std::string& animName) const;

    engine::Ref<engine::Animator> _animator;
    bool _isSlowDown = false;
    // Seconds slowed so far.
    float _slowDownTime = 0;
    float _needSlowDownTime = 0;
    std::string _lastAnimName;
    // The speed before the pause.
    float _pauseRatio = 1;
    bool isPause = false;
};

} // namespace Framework
