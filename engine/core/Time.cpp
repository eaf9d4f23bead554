/*
 * Guards the two clock settings a game may change and restores the shared static clock. A rejected
 * value is logged and the old one stays in force, so the stored step and scale remain finite.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("Time.fixedDeltaTime must be a positive number, got " + std::to_string(seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Error("Time.timeScale must be zero or more, got " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    time_ = 0;
    fixedTime_ = 0;
    unscaledTime_ = 0;
    realtime_ = 0;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    inFixedStep_ = false;
    targetFrameRate_ = -1;
}

} // namespace engine
