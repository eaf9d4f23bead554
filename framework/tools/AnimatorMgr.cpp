/*
 * Drives one animator by state name: the play calls set its speed and remember the name, and
 * Update counts out a timed slowdown. All of them write the animator's single speed value, so the
 * last writer wins. Without an animator the play calls do nothing, while a slowdown's clock still
 * runs down.
 */
#include "framework/tools/AnimatorMgr.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

namespace Framework {

namespace {

constexpr float kFadeFraction = 0.1f;

} // namespace

void AnimatorMgr::PlayAnim(const std::string& animName, float speed, bool froceReplay) {
    engine::Animator* animator = _animator.get();
    if (!animator) {
        return;
    }
    // Set before the name check, so repeating the current state still changes its pace without
    // restarting it.
    animator->speed = speed;
    if (froceReplay || animName != _lastAnimName) {
        animator->CrossFade(animName, kFadeFraction, 0, 0);
    }
    _lastAnimName = animName;
}

void AnimatorMgr::PlayAnimWithoutFade(const std::string& animName, float speed, bool froceReplay) {
    engine::Animator* animator = _animator.get();
    if (!animator) {
        return;
    }
    animator->speed = speed;
    // The last name is not compared here: Play is called either way, and a replay names layer 0
    // and start time 0 explicitly.
    if (froceReplay) {
        animator->Play(animName, 0, 0);
    } else {
        animator->Play(animName);
    }
    _lastAnimName = animName;
}

void AnimatorMgr::SlowDownAnim(float needSlowDownTime, float slowRatio) {
    if (engine::Animator* animator = _animator.get()) {
        animator->speed = slowRatio;
    }
    _isSlowDown = true;
    _slowDownTime = 0;
    _needSlowDownTime = needSlowDownTime;
}

void AnimatorMgr::Update(float dt) {
    if (!_isSlowDown) {
        return;
    }
    _slowDownTime += dt;
    // The limit itself still counts as slow: with 0.5 needed and steps of 0.25, the third step
    // ends it.
    if (_slowDownTime > _needSlowDownTime) {
        _isSlowDown = false;
        if (engine::Animator* animator = _animator.get()) {
            animator->speed = 1;
        }
        engine::Log::Info("revert animator speed");
    }
}

void AnimatorMgr::Pause() {
    engine::Animator* animator = _animator.get();
    // A second Pause must stop here, or it would store the paused speed 0 and Resume would leave
    // the animator standing.
    if (isPause || !animator) {
        return;
    }
    isPause = true;
    _pauseRatio = animator->speed;
    animator->speed = 0;
}

void AnimatorMgr::Resume() {
    engine::Animator* animator = _animator.get();
    if (!isPause || !animator) {
        return;
    }
    isPause = false;
    animator->speed = _pauseRatio;
}

float AnimatorMgr::GetAnimLength(const std::string& animName) const {
    engine::Animator* animator = _animator.get();
    if (!animator || !animator->runtimeAnimatorController()) {
        return 0;
    }
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
        if (clip && clip->name == animName) {
            return clip->length;
        }
    }
    return 0;
}

} // namespace Framework
