#pragma once

#include <cstdint>

namespace engine {

// Frame timing, advanced by the runtime once per frame.
class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    // Scaled seconds since start-up; inside a fixed step, the time of that step.
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double fixedTime() { return fixedTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }
    static int64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    // The longest frame the game time advances by, so a stall does not become a burst of steps.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    // The most physics steps one frame takes; the rest of a backlog is dropped.
    static constexpr int maxFixedStepsPerFrame = 8;

    static void Reset();

private:
    friend class Runtime;

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double fixedTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline int64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = -1;
};

} // namespace engine
