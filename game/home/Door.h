#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace Zor {

// A door of the home island's house: hidden as the scene starts and shown a moment later, so it
// appears after the landing camera has settled.
class Door : public engine::Behaviour {
public:
    // Seconds the door stays hidden.
    static constexpr float kShowDelay = 1;

    // Hides the door and starts DelayShow on the persistent home host, since a hidden object runs no
    // routine of its own.
    void Awake() override;
    engine::Task DelayShow();
};

} // namespace Zor
