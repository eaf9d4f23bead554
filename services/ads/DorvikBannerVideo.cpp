/*
 * Sends banner requests to the platform side and remembers in isShowing whether one is up.
 */
#include "services/ads/DorvikBannerVideo.h"

#include "services/sdk/DorvikWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/JavaObject.h"

namespace Zor {

DorvikBannerVideo* DorvikBannerVideo::Create() {
    return DorvikWrapper::Create<DorvikBannerVideo>();
}

void DorvikBannerVideo::ShowAds(const std::string& positionName, bool forceChange) {
    engine::Log::Info("[Ads] internal try show banner ads:" + positionName);
    if (!forceChange && isShowing) {
        return;
    }
    // Records the request, not its success: it is set even when there is no activity to call.
    // Until HideAds clears it, unforced requests are ignored, while a forced one goes straight to
    // UpdateAds without hiding first.
    isShowing = true;
    UpdateAds(positionName);
}

void DorvikBannerVideo::UpdateAds(const std::string& positionName) {
    if (engine::JavaObject* activity = DorvikWrapper::Activity()) {
        activity->Call("ShowBanner", {positionName});
    }
}

void DorvikBannerVideo::HideAds() {
    isShowing = false;
    if (engine::JavaObject* bridge = DorvikWrapper::Bridge()) {
        bridge->Call("HideBanner");
    }
}

} // namespace Zor
