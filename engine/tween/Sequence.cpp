/*
 * Plays other tweens on one timeline by being a tween itself. Adding an item extends the duration,
 * and each step passes the sequence's time to the items as time since their own start. Their own
 * eases shape the motion.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : Tween(nullptr, 0, nullptr) {
    SetEase(Ease::Linear);
}

Sequence& Sequence::Insert(float atSeconds, std::shared_ptr<Tween> tween) {
    if (!tween) {
        return *this;
    }
    // Left in the system, the tween would be advanced twice a frame, once there and once by the
    // sequence.
    TweenSystem::Get().Remove(tween.get());
    lastStart_ = atSeconds;
    // After appending 1 s and 2 s, a joined 4 s tween starts at 1 and the duration becomes 5,
    // where the next Append begins.
    SetDuration(std::max(duration(), atSeconds + tween->TotalDuration()));
    items_.push_back({atSeconds, std::move(tween)});
    return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    return Insert(duration(), std::move(tween));
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    return Insert(lastStart_, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
    SetDuration(duration() + std::max(0.0f, seconds));
    lastStart_ = duration();
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto call = std::make_shared<Tween>(nullptr, 0, nullptr);
    // A tween of zero length completes on the first Goto it gets, which is when the sequence
    // reaches its start.
    call->OnComplete(std::move(callback));
    return Append(std::move(call));
}

void Sequence::ApplyLoopTime(float loopTime, bool) {
    for (const Item& item : items_) {
        if (loopTime >= item.start) {
            item.tween->Goto(loopTime - item.start);
        }
    }
}

} // namespace engine
