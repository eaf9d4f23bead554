/*
 * Passes advertisement requests on to the publisher bridge when the hub and the bridge exist and
 * the player has agreed. Otherwise the request is dropped or, where there is a callback, answered
 * with false. The bridge and the consent are looked up anew at each call and nothing is cached, so
 * a consent given during the run counts from the next request on.
 */
#include "services/ads/AdsMgr.h"

#include "services/ads/AdsGameCountIntervalParams.h"
#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"
#include "services/sdk/ServiceLinks.h"

#include "framework/startup/GameLinks.h"

#include "engine/core/Log.h"

namespace Zor {

namespace {

int CurGameCount() {
    // At 0, the fallback passed here, neither the default cadence, which starts at 2, nor the full
    // message advertisement is due.
    return Framework::AskLink<int>(ServiceLinks::Get().gameCount, 0);
}

DorvikMgr* Dorvik() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub ? hub->dorvikMgr.get() : nullptr;
}

} // namespace

AdsMgr* AdsMgr::Get() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub ? hub->AdsMgr_.get() : nullptr;
}

DorvikMgr* AdsMgr::AgreedDorvik() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub && hub->privacyAgress() ? hub->dorvikMgr.get() : nullptr;
}

void AdsMgr::PlayRewardAds(FinishedAction callback) {
    engine::Log::Info("[ads] try play reward ads");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->ShowRewardVideo(std::move(callback));
    } else {
        // Runs before PlayRewardAds returns, so a caller must have its own state ready before
        // asking.
        callback(false);
    }
}

void AdsMgr::PlayInterstitialAds(const std::string& positionName, FinishedAction callback, bool timeLimit) {
    engine::Log::Info("[ads] try play interstitial ads:" + positionName);
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->ShowInterstitial(positionName, timeLimit, std::move(callback));
    } else {
        callback(false);
    }
}

void AdsMgr::PlaySplashAds() {
    engine::Log::Info("[ads] try play splash ads");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->ShowSplash();
    }
}

void AdsMgr::StartBannerAds(bool forceChange, const std::string& positionName) {
    engine::Log::Info("[ads] try start show banner ads");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        // The bridge takes these two arguments in the opposite order.
        dorvik->ShowBanner(positionName, forceChange);
    }
}

bool AdsMgr::CanShowHDBanner() const {
    const DorvikMgr* dorvik = Dorvik();
    const AdsGameCountIntervalParams params =
        dorvik ? dorvik->GetExtraGameCountParam(kHDBannerPlacement) : AdsGameCountIntervalParams{};
    return params.IsDue(CurGameCount());
}

void AdsMgr::StartHDBannerAds() {
    engine::Log::Info("[ads] try start show hd banner ads");
    DorvikMgr* dorvik = AgreedDorvik();
    if (dorvik && CanShowHDBanner()) {
        dorvik->ShowBanner(kHDBannerPlacement, true);
    }
}

void AdsMgr::StopHDBannerAds() {
    engine::Log::Info("[ads] stop hd banner ads");
    if (DorvikMgr* dorvik = Dorvik()) {
        dorvik->StopHDBanner();
    }
}

void AdsMgr::HideBannerAds() {
    engine::Log::Info("[ads] hide banner ads");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->HideBanner();
    }
}

void AdsMgr::PlayMessageADRight() {
    engine::Log::Info("[ads] try start show message ad right");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->ShowMessageADRight();
    }
}

bool AdsMgr::CanShowMessageADFull() const {
    // An exact match, not a minimum: at 1 or 3 matches it is false.
    return CurGameCount() == kMessageADFullGameCount;
}

void AdsMgr::StartMessageADFull() {
    engine::Log::Info("[ads] try start show message ad full");
    DorvikMgr* dorvik = AgreedDorvik();
    if (dorvik && CanShowMessageADFull()) {
        dorvik->ShowMessageADFull();
    }
}

void AdsMgr::HideMessageAD() {
    engine::Log::Info("[ads] hide message ad");
    if (DorvikMgr* dorvik = AgreedDorvik()) {
        dorvik->HideMessageAD();
    }
}

} // namespace Zor
