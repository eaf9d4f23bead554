/*
 * Plays one interstitial at a time and reports its end once. StartAds takes the request and plays
 * it after a short delay; the SDK's messages only leave a result in needEnd and success, and
 * OnUpdate, which must run each frame, turns that into EndAds and the callback. The same update
 * ends an advertisement whose end message stays away too long.
 */
#include "services/ads/DorvikInterVideo.h"

#include "services/ads/IntervalRsp.h"
#include "services/sdk/DorvikWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaObject.h"
#include "engine/task/Wait.h"

namespace Zor {

DorvikInterVideo* DorvikInterVideo::Create() {
    // Set before the request goes out, so that the answer, whenever it comes, is not overwritten
    // by the default.
    interval = kDefaultInterval;
    DorvikInterVideo* wrapper = DorvikWrapper::Create<DorvikInterVideo>();
    GetIntervalTime();
    return wrapper;
}

void DorvikInterVideo::Awake() {
    RegisterMessage("OnAdClicked", [this](const std::string& text) { OnAdClicked(text); });
    RegisterMessage("OnAdClose", [this](const std::string& text) { OnAdClose(text); });
    RegisterMessage("OnFail", [this](const std::string& text) { OnFail(text); });
}

void DorvikInterVideo::StartAds(const std::string& positionName, bool timeLimit, FinishedAction action) {
    // A refused request returns without calling its action. With an interval of 60 and the last
    // end at 100 s, a limited request at 150 s is refused and one at 160 s passes.
    if (IsShowingAds || (timeLimit && engine::Time::time() - lastPlayTime < interval)) {
        return;
    }
    lastPlayTime = engine::Time::time();
    finishedAction = std::move(action);
    targetPositionName = positionName;
    // Set before the delay, so a second request during it is refused and cannot replace the action
    // or the placement.
    IsShowingAds = true;
    endLimit_.Restart();
    engine::Log::Info("[ads] show inter ads:" + positionName);
    StartCoroutine(PlayAfterDelay());
}

engine::Task DorvikInterVideo::PlayAfterDelay() {
    co_await engine::WaitForSeconds(kPlayDelay);
    PlayAds();
}

void DorvikInterVideo::PlayAds() {
    lastPlayTime = engine::Time::time();
    // Without a bridge nothing is shown and no message comes; the time limit in OnUpdate then ends
    // the request with false.
    if (engine::JavaObject* bridge = DorvikWrapper::Bridge()) {
        bridge->Call("ShowInterstitial", {targetPositionName});
    }
}

void DorvikInterVideo::EndAds(bool succeeded) {
    engine::Log::Info("[ads] end inter video");
    // The state is cleared before the call, so the action may itself start another interstitial
    // without its new action being lost.
    FinishedAction action = std::move(finishedAction);
    finishedAction = {};
    // The gap between showings is counted from the end, not from the start.
    lastPlayTime = engine::Time::time();
    IsShowingAds = false;
    action(succeeded);
}

void DorvikInterVideo::OnUpdate() {
    if (needEnd) {
        needEnd = false;
        if (IsShowingAds) {
            EndAds(success);
        } else {
            // The late end of an interstitial given up at the time limit; it does not restart the gap.
            engine::Log::Info("[ads] end of an inter video no longer waited for: dropped");
        }
        return;
    }
    if (IsShowingAds && endLimit_.Step()) {
        engine::Log::Warning("[ads] the interstitial " + targetPositionName + " sent no end within " +
                             std::to_string(static_cast<int>(AdEndTimeLimit::kSeconds)) + " s: it ends now");
        EndAds(false);
    }
}

void DorvikInterVideo::End(bool succeeded) {
    // If two messages arrive before the next update, such as a click and a close, the later result
    // stands and EndAds runs once.
    needEnd = true;
    success = succeeded;
}

void DorvikInterVideo::OnAdClicked(const std::string&) {
    engine::Log::Info("[ads] msg inter video clicked");
    End(true);
}

void DorvikInterVideo::OnAdClose(const std::string&) {
    engine::Log::Info("[ads] msg end inter video");
    End(true);
}

void DorvikInterVideo::OnFail(const std::string&) {
    End(false);
}

void DorvikInterVideo::GetIntervalTime() {
    IntervalRsp::Request(kIntervalParam,
                         [](std::optional<std::string> value) { GetIntervalFinished(value); });
}

void DorvikInterVideo::GetIntervalFinished(const std::optional<std::string>& value) {
    // A missing or unreadable answer leaves the default interval in force.
    if (std::optional<float> seconds = IntervalRsp::SecondsIn(value, kIntervalParam)) {
        interval = *seconds;
    }
}

} // namespace Zor
