/*
 * Moves one value along time. Advance, Kill and Sequence all go through Goto, which checks the
 * target, waits out the delay, runs the starter once and maps the time to a position in a loop.
 * Finish then ends the tween for good, as an inactive tween ignores further calls to Goto.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

Tween::Tween(const Object* target, float duration, Starter starter)
    : target_(target), duration_(std::max(0.0f, duration)), starter_(std::move(starter)) {
    if (target) {
        life_ = target->LifeToken();
        hasTarget_ = true;
    }
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::TotalDuration() const {
    return delay_ + duration_ * static_cast<float>(std::max(loops_, 1));
}

void Tween::Kill(bool complete) {
    if (!active_) {
        return;
    }
    if (complete && TargetAlive()) {
        Goto(TotalDuration());
        if (!active_) {
            return;
        }
    }
    // A dead target ends up here, and so does an endless tween, which Goto does not finish;
    // neither calls on-complete.
    Finish(false);
}

bool Tween::Advance(float dt) {
    if (active_ && !paused_) {
        Goto(elapsed_ + dt);
    }
    return active_;
}

void Tween::Goto(float elapsed) {
    if (!active_) {
        return;
    }
    if (!TargetAlive()) {
        Finish(false);
        return;
    }
    elapsed_ = std::max(0.0f, elapsed);
    if (elapsed_ < delay_) {
        return;
    }
    if (!started_) {
        started_ = true;
        if (starter_) {
            applier_ = starter_();
        }
        OnStarted();
    }
    const float local = elapsed_ - delay_;
    const bool forever = loops_ < 0;
    if (!forever && local >= duration_ * static_cast<float>(loops_)) {
        // A yoyo with 2 loops ends on its way back, so its last applied ratio is 0, the start
        // value.
        const bool endsReversed = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        ApplyLoopTime(duration_, endsReversed);
        Finish(true);
        return;
    }
    // With a duration of 2, a local time of 3 is loop 1 at 1 s, which a yoyo plays backwards. The
    // zero check avoids a division by zero in endless tweens.
    const float loopIndex = duration_ > 0 ? std::floor(local / duration_) : 0;
    const float within = local - loopIndex * duration_;
    const bool reversed = loopType_ == LoopType::Yoyo && static_cast<long>(loopIndex) % 2 == 1;
    ApplyLoopTime(within, reversed);
}

void Tween::ApplyLoopTime(float loopTime, bool reversed) {
    if (!applier_) {
        return;
    }
    float ratio = duration_ > 0 ? loopTime / duration_ : 1;
    if (reversed) {
        // Turning the ratio before easing makes the way back retrace the same curve.
        ratio = 1 - ratio;
    }
    applier_(Easing::Evaluate(ease_, ratio));
}

void Tween::Finish(bool callComplete) {
    // This is cleared first, so a callback that kills this tween again does nothing. The keepAlive
    // reference covers a callback that drops the last other one; it requires the tween to be owned
    // by a shared_ptr.
    active_ = false;
    auto keepAlive = shared_from_this();
    if (callComplete && onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
}

} // namespace engine
