/*
 * Carries one rewarded video from the request to the requester's callback. StartAds stores the
 * callback and restarts the time limit, the SDK's messages only set flags, and OnUpdate turns an
 * end flag or an expired limit into EndAds, which delivers the result. Reward and end are separate
 * messages, so a reward counts only if it is recorded before the frame step that handles the end.
 */
#include "services/ads/DorvikRewardVideo.h"

#include "services/sdk/DorvikWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/JavaObject.h"

namespace Zor {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

DorvikRewardVideo* DorvikRewardVideo::Create() {
    return DorvikWrapper::Create<DorvikRewardVideo>();
}

void DorvikRewardVideo::Awake() {
    RegisterMessage("OnReward", [this](const std::string& text) { OnReward(text); });
    RegisterMessage("OnAdClose", [this](const std::string& text) { OnAdClose(text); });
    RegisterMessage("OnFail", [this](const std::string& text) { OnFail(text); });
}

void DorvikRewardVideo::StartAds(FinishedAction action) {
    engine::Log::Info(std::string("[ads] start showing reward video:") + BoolText(IsShowingAds));
    // Tested before anything is changed, so a refused request leaves the running video's callback,
    // reward flag and time limit alone.
    if (IsShowingAds) {
        return;
    }
    // A reward message that arrived after the previous video had ended would otherwise count for
    // this one.
    isRewarded = false;
    IsShowingAds = true;
    finishedAction = std::move(action);
    endLimit_.Restart();
    // Without a bridge no message will come, and the time limit is what ends the request.
    if (engine::JavaObject* bridge = DorvikWrapper::Bridge()) {
        bridge->Call("ShowRewardVideo");
    }
}

void DorvikRewardVideo::EndAds() {
    engine::Log::Info(std::string("[ads] end reward video: ") + (finishedAction ? "callback" : "none") + "-" +
                      BoolText(isRewarded));
    // Cleared first: the callback may ask for the next video at once.
    FinishedAction action = std::move(finishedAction);
    const bool rewarded = isRewarded;
    finishedAction = {};
    IsShowingAds = false;
    isRewarded = false;
    action(rewarded);
}

void DorvikRewardVideo::OnUpdate() {
    // Tested before the time limit, so an end message wins when both fall in the same frame.
    // Several end messages before one step merge into a single end.
    if (needEnded) {
        needEnded = false;
        if (IsShowingAds) {
            EndAds();
        } else {
            // The late end of a video given up at the time limit: nobody waits for it any more.
            engine::Log::Info("[ads] end of a reward video no longer waited for: dropped");
            // Drops a reward that came with the late end.
            isRewarded = false;
        }
        return;
    }
    if (IsShowingAds && endLimit_.Step()) {
        engine::Log::Warning("[ads] the reward video sent no end within " +
                             std::to_string(static_cast<int>(AdEndTimeLimit::kSeconds)) + " s: it ends now");
        EndAds();
    }
}

void DorvikRewardVideo::OnReward(const std::string&) {
    isRewarded = true;
}

void DorvikRewardVideo::OnAdClose(const std::string&) {
    engine::Log::Info("[ads] msg end reward video");
    needEnded = true;
}

// Leaves isRewarded as it is: a reward reported before the failure is still handed over.
void DorvikRewardVideo::OnFail(const std::string&) {
    needEnded = true;
}

} // namespace Zor
