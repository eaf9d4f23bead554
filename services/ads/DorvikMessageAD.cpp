/*
 * Shows two message advertisements through the Java bridge and repeats each on its own timer.
 * ShowAds is both the entry point and the repeat step: it marks a placement as shown and zeroes
 * its timer, and OnUpdate adds up frame time and calls it again when the wait is over. The SDK's
 * messages only set flags, which OnUpdate and OnApplicationPause act on later.
 */
#include "services/ads/DorvikMessageAD.h"

#include "services/ads/IntervalRsp.h"
#include "services/sdk/DorvikWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/JavaObject.h"

namespace Zor {

namespace {

// Without a bridge the call is dropped silently, but the callers' flags and timers change all the
// same.
void CallBridge(const char* method, const engine::JavaArgs& args = {}) {
    if (engine::JavaObject* bridge = DorvikWrapper::Bridge()) {
        bridge->Call(method, args);
    }
}

} // namespace

DorvikMessageAD* DorvikMessageAD::Create() {
    // Set before the request, so that a reply replaces the default and is not overwritten by it.
    intervalTM = kDefaultIntervalTM;
    DorvikMessageAD* wrapper = DorvikWrapper::Create<DorvikMessageAD>();
    GetIntervalTime();
    return wrapper;
}

void DorvikMessageAD::Awake() {
    RegisterMessage("OnButtonAdClick", [this](const std::string& text) { OnButtonAdClick(text); });
    RegisterMessage("OnFullAdClose", [this](const std::string& text) { OnFullAdClose(text); });
    RegisterMessage("OnFullAdFailure", [this](const std::string& text) { OnFullAdFailure(text); });
}

void DorvikMessageAD::OnApplicationPause(bool paused) {
    if (!paused && needChangeAn) {
        // Cleared before the showing, so one click leads to one new showing, however often the
        // game resumes.
        needChangeAn = false;
        ShowAds(kButtonPlacement);
    }
}

void DorvikMessageAD::ShowAds(const std::string& positionName) {
    engine::Log::Info("[Ads] internal try show message ads:" + positionName);
    if (positionName == kButtonPlacement) {
        isShowingAn = true;
        throughTimeAN = 0;
        CallBridge("ShowMessageAdButton", {kButtonPlacement});
    } else if (positionName == kBottomPlacement) {
        // Stops the wait until OnFullAdClose starts it again: the timer stands at 0 while the
        // advertisement is open, so the wait counts from the close, not from the showing.
        needCheckTM = false;
        isFullAdShow = true;
        throughTimeTM = 0;
        CallBridge("ShowMessageAdOnBottom", {kBottomPlacement});
    }
}

void DorvikMessageAD::OnUpdate(float dt) {
    if (isShowingAn) {
        throughTimeAN += dt;
        // ShowAds restarts the timer at 0 and drops the overshoot: with a wait of 30 and a timer
        // at 30.02, the next showing is a full 30 s away.
        if (throughTimeAN >= intervalAN) {
            ShowAds(kButtonPlacement);
        }
    }
    if (needCheckTM) {
        throughTimeTM += dt;
        if (throughTimeTM > intervalTM) {
            ShowAds(kBottomPlacement);
        }
    }
}

void DorvikMessageAD::HideAds() {
    isShowingAn = false;
    needChangeAn = false;
    isFullAdShow = false;
    CallBridge("HideMessageAd");
}

void DorvikMessageAD::OnButtonAdClick(const std::string&) {
    needChangeAn = true;
    isBtnAdClick = true;
}

void DorvikMessageAD::OnFullAdClose(const std::string&) {
    needCheckTM = true;
}

void DorvikMessageAD::OnFullAdFailure(const std::string&) {
    isFullAdShow = false;
}

void DorvikMessageAD::GetIntervalTime() {
    IntervalRsp::Request(kIntervalParam,
                         [](std::optional<std::string> value) { GetIntervalFinished(value); });
}

void DorvikMessageAD::GetIntervalFinished(const std::optional<std::string>& value) {
    if (std::optional<float> seconds = IntervalRsp::SecondsIn(value, kIntervalParam)) {
        intervalTM = *seconds;
    }
}

} // namespace Zor
