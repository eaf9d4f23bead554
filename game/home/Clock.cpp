/*
 * Poses two clock hands from the device's local time, once at start and then on every frame whose
 * number divides by kRefreshFrames.
 */
#include "game/home/Clock.h"

#include "framework/time/DateTime.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void Clock::Fields(engine::FieldVisitor& visitor) {
    visitor("hourTran", hourTran);
    visitor("minuteTran", minuteTran);
}

void Clock::Start() {
    SetTime();
}

void Clock::Update() {
    if (engine::Time::frameCount() % kRefreshFrames == 0) {
        SetTime();
    }
}

void Clock::SetTime() {
    const Framework::DateTime now = Framework::DateTime::UtcNow().ToLocalTime();
    const float minute = static_cast<float>(now.Minute());
    if (engine::Transform* hour = hourTran.get()) {
        // The hour hand creeps between hours: 15:30 gives 3 * 30 + 0.5 * 30 = 105 degrees, while
        // the minute hand stands at 180.
        hour->SetLocalEulerAngles(glm::vec3(0, static_cast<float>(now.Hour() % 12) * 30 + minute / 60 * 30, 0));
    }
    if (engine::Transform* hand = minuteTran.get()) {
        hand->SetLocalEulerAngles(glm::vec3(0, minute * 6, 0));
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Clock)
