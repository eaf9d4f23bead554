#pragma once

#include "services/ads/AdEndTimeLimit.h"

#include "framework/events/Callback.h"

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// The rewarded video: one at a time, its result (whether the SDK reported the reward) handed to the
// requester at the frame after the SDK's end message. Receives the SDK's messages on the persistent
// scene object "DorvikRewardVideo".
class DorvikRewardVideo : public engine::Behaviour {
public:
    using FinishedAction = Framework::Callback<bool>;

    static constexpr const char* kObjectName = "DorvikRewardVideo";

    static DorvikRewardVideo* Create();

    void Awake() override;

    // Asks the SDK for a video, unless one is in progress: then the request is dropped and its
    // callback never called.
    void StartAds(FinishedAction finishedAction);
    // Hands the result to the requester and makes the wrapper idle.
    void EndAds();
    // The hub's frame step: ends a video whose end message came, or that waited too long for it.
    void OnUpdate();

    void OnReward(const std::string& text);
    void OnAdClose(const std::string& text);
    void OnFail(const std::string& text);

    // A video was requested and has not ended yet.
    bool IsShowingAds = false;
    // The requester's callback.
    FinishedAction finishedAction;
    // The SDK reported the reward for the current video.
    bool isRewarded = false;
    // The SDK reported the end; handled at the next frame step.
    bool needEnded = false;

private:
    AdEndTimeLimit endLimit_;
};

} // namespace Zor
