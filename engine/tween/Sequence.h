#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Tweens, pauses and calls on one timeline. The tweens it takes stop running on their own and
// follow the sequence's time.
class Sequence final : public Tween {
public:
    Sequence();

    // After everything so far.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the start of the last appended item.
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float atSeconds, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;
    };

    void ApplyLoopTime(float loopTime, bool reversed) override;

    std::vector<Item> items_;
    float lastStart_ = 0;
};

} // namespace engine
