#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace Zor {

class BallTriggeer;

// The hoop's scoring trigger: a thrown ball coming down through it pays gold by the throw's distance and
// counts one point on the court's board.
class BallPointTriggeer : public engine::Behaviour {
public:
    // Seconds between the ball's entry and the payment; entries meanwhile are ignored.
    static constexpr float kPayDelay = 0.3f;
    // Gold per unit of the throw's distance factor.
    static constexpr int kGoldPerScore = 30;
    // The reward rises from this far below the hoop.
    static constexpr float kAnchorDrop = 0.2f;

    void OnTriggerEnter(engine::Collider* other) override;

    bool readyEnter() const { return _isReadyEnter; }

private:
    engine::Task PayRoutine(int gold);
    // The reward anchor beside the bar put on the screen point just under the hoop.
    void PlaceAnchor(const BallTriggeer& ball) const;

    // The ball that last entered.
    engine::Ref<BallTriggeer> _ballTrigger;
    // A score is being paid.
    bool _isReadyEnter = false;
};

} // namespace Zor
