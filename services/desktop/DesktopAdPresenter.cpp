/*
 * Answers advertisement requests with no display at all. The two video requests send the wrappers
 * their ending messages straight away, through the same bridge and method names as DesktopAdPanel,
 * so game code waiting for an ending goes on without a window.
 */
#include "services/desktop/DesktopAdPresenter.h"

#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"

namespace Zor {

DesktopAdPresenter::~DesktopAdPresenter() = default;

void DesktopAdPresenter::ShowRewardVideo() {
    engine::Log::Info("[DesktopSdk] rewarded video: no panel, it counts as watched to its end");
    // The reward goes out before the close, the order in which a fully watched DesktopAdPanel
    // sends them.
    engine::JavaBridge::SendMessage("DorvikRewardVideo", "OnReward", "");
    engine::JavaBridge::SendMessage("DorvikRewardVideo", "OnAdClose", "");
}

void DesktopAdPresenter::ShowInterstitial(const std::string& placement) {
    engine::Log::Info("[DesktopSdk] interstitial " + placement + ": no panel, it counts as closed");
    // An interstitial earns nothing, so the close is its only message.
    engine::JavaBridge::SendMessage("DorvikInterVideo", "OnAdClose", "");
}

void DesktopAdPresenter::ShowBanner(const std::string& placement) {
    engine::Log::Info("[DesktopSdk] banner " + placement);
}

void DesktopAdPresenter::HideBanner() {
    engine::Log::Info("[DesktopSdk] banner hidden");
}

void DesktopAdPresenter::ShowMessageAd(const std::string& placement) {
    engine::Log::Info("[DesktopSdk] message advertisement " + placement);
}

void DesktopAdPresenter::HideMessageAd() {
    engine::Log::Info("[DesktopSdk] message advertisements hidden");
}

} // namespace Zor
