#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
} // namespace engine

namespace Zor {

// A wall clock of the home island showing the device's local time, to the minute.
class Clock : public engine::Behaviour {
public:
    // The hands move at most every this many frames; a minute hand needs no more.
    static constexpr int kRefreshFrames = 120;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

    // Turns the hands about their local y axis to the local time.
    void SetTime();

    // The hands.
    engine::Ref<engine::Transform> hourTran;
    engine::Ref<engine::Transform> minuteTran;
};

} // namespace Zor
