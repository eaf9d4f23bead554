#pragma once

#include "services/ads/AdEndTimeLimit.h"

#include "framework/events/Callback.h"

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <limits>
#include <optional>
#include <string>

namespace Zor {

// The interstitial: one at a time, shown 1 s after the request, and, for placements that ask for it,
// no sooner than the minimum gap after the previous one. Receives the SDK's messages on the
// persistent scene object "DorvikInterVideo".
class DorvikInterVideo : public engine::Behaviour {
public:
    using FinishedAction = Framework::Callback<bool>;

    static constexpr const char* kObjectName = "DorvikInterVideo";
    // The parameter of the parameter service that holds the minimum gap.
    static constexpr const char* kIntervalParam = "kwzdrcpjg";
    static constexpr float kDefaultInterval = 30;
    // From the request to the SDK's call, in seconds of game time.
    static constexpr float kPlayDelay = 1;

    // Makes the wrapper with the default gap and asks the parameter service for the gap.
    static DorvikInterVideo* Create();

    void Awake() override;

    // Schedules the interstitial, unless one is in progress or, with timeLimit, the gap since the
    // previous one has not passed: then nothing is shown and the callback is never called.
    void StartAds(const std::string& positionName, bool timeLimit, FinishedAction finishedAction);
    void PlayAds();
    void EndAds(bool success);
    // The hub's frame step: ends an interstitial whose end message came, or that waited too long.
    void OnUpdate();

    void OnAdClicked(const std::string& text);
    void OnAdClose(const std::string& text);
    void OnFail(const std::string& text);

    static void GetIntervalTime();
    static void GetIntervalFinished(const std::optional<std::string>& value);

    // The minimum gap in seconds between interstitials that ask for it.
    static inline float interval = kDefaultInterval;
    // Game time of the last request, showing or end; the lowest float lets the first one pass.
    double lastPlayTime = std::numeric_limits<float>::lowest();
    // The interstitial in progress.
    bool IsShowingAds = false;
    FinishedAction finishedAction;
    std::string targetPositionName;
    // The SDK reported the end, and its outcome; handled at the next frame step.
    bool needEnd = false;
    bool success = false;

private:
    engine::Task PlayAfterDelay();
    void End(bool succeeded);

    AdEndTimeLimit endLimit_;
};

} // namespace Zor
