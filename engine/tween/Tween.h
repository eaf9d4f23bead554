#pragma once

#include "engine/tween/Easing.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

// One animated value: after its delay it runs for its duration (per loop) along its ease, on scaled
// or unscaled time, then calls its on-complete once. Start values are read when it starts, not when
// it is made. A tween whose target object is destroyed ends at once without completing, so nothing
// touches a destroyed object.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType { Restart, Yoyo };
    // Applies the eased progress, 0 to 1.
    using Applier = std::function<void(float)>;
    // Reads the start values and returns the applier that moves from them.
    using Starter = std::function<Applier()>;

    // target may be null for a tween that touches no object.
    Tween(const Object* target, float duration, Starter starter);
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // True runs on unscaled time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaled);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween; with complete it first jumps to its end and calls its on-complete.
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    bool unscaled() const { return unscaled_; }
    // Delay plus every loop; infinite loops count as one.
    float TotalDuration() const;
    const Object* target() const { return hasTarget_ ? target_ : nullptr; }
    bool TargetAlive() const { return !hasTarget_ || !life_.expired(); }

    // Moves on by dt seconds of its own time; false once it has ended.
    bool Advance(float dt);
    // Sets its time since it was started (delay included) and applies it.
    void Goto(float elapsed);

protected:
    // Applies the position within one loop, 0 to duration.
    virtual void ApplyLoopTime(float loopTime, bool reversed);
    virtual void OnStarted() {}
    void SetDuration(float seconds) { duration_ = seconds; }

private:
    void Finish(bool callComplete);

    const Object* target_ = nullptr;
    std::weak_ptr<void> life_;
    bool hasTarget_ = false;
    float duration_;
    Starter starter_;
    Applier applier_;
    std::function<void()> onComplete_;
    Ease ease_ = Ease::OutQuad;
    float delay_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool started_ = false;
    bool active_ = true;
    bool paused_ = false;
};

} // namespace engine
