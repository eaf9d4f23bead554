#pragma once

#include "engine/core/Time.h"

namespace Zor {

// How long a video advertisement may stay in progress without the SDK's end message. It counts the
// game's running (unscaled) frame time only: while a phone shows the video the game is paused and no
// frames run, so a late reward after the resume still finds its video in progress; an SDK that never
// answers no longer blocks that kind of advertisement for the rest of the run.
class AdEndTimeLimit {
public:
    static constexpr float kSeconds = 120;

    void Restart() { waited_ = 0; }
    // Adds this frame's time; true once the limit is reached.
    bool Step() {
        waited_ += engine::Time::unscaledDeltaTime();
        return waited_ >= kSeconds;
    }

private:
    float waited_ = 0;
};

} // namespace Zor
