/*
 * Drives the publisher SDK through a Java activity and its bridge: authentication, login, splash
 * and the advertisement components. Init comes first and fills the references; where it stops
 * early they stay unset, and the other methods test them before use. PostInit then waits for
 * authentication, calls Login and waits again for the session's flags, ending at the splash or at
 * the failure notice. OnUpdate must run every frame during this, because it sends the channel
 * login that OnSwitchState asks for and steps the advertisement components and the login session.
 */
#include "services/sdk/DorvikMgr.h"

#include "framework/net/HttpHelper.h"
#include "framework/tasks/CoroutineHelper.h"
#include "services/ads/DorvikBannerVideo.h"
#include "services/ads/DorvikInterVideo.h"
#include "services/ads/DorvikMessageAD.h"
#include "services/ads/DorvikRewardVideo.h"
#include "services/sdk/DorvikLogin.h"
#include "services/sdk/PublisherService.h"
#include "services/sdk/SwitchStateReq.h"
#include "services/sdk/SwitchStateRsp.h"
#include "services/sdk/UILoginFailureTips.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaBridge.h"
#include "engine/task/Wait.h"

namespace Zor {

namespace {

// The one switch of the reply that decides whether the channel login is needed.
constexpr const char* kChannelSwitch = "open1";
constexpr const char* kSplashPlacement = "awaken";
// The persistent routine host of the delayed advertisements.
constexpr const char* kAdsHost = "Ads";
// The one position that ShowBanner delays; any other name is shown at once.
constexpr const char* kHDBanner = "banner_hd";

// The request's own deadline never ends it before the login's wait for it: a slow reply goes to the
// notice, only a failed transfer lets the player in.
constexpr std::chrono::milliseconds kLoginDeadline{static_cast<int>(DorvikMgr::kLoginTimeLimit * 1000)};
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

DorvikMgr::DorvikMgr(const engine::Object* owner) : owner_(owner) {}

DorvikMgr::~DorvikMgr() = default;

void DorvikMgr::Init(bool closeDorvik) {
    if (closeDorvik) {
        engine::Log::Info("[Dorvik] the publisher bridge is switched off");
        return;
    }
    Activity = engine::JavaBridge::CallStatic(kActivityClass, "GetInstance").object;
    if (!Activity) {
        engine::Log::Warning("[Dorvik] no publisher SDK on this device: the bridge stays off");
        return;
    }
    Bridge = Activity->CallObject("GetDorvikBridge");
    // Only logged: the components below are created with or without the service.
    if (PublisherService::Url("/").empty()) {
        engine::Log::Info("[ads] no parameter service is set: the interstitial gap and the bottom message "
                          "advertisement's wait stay 30 s");
    }
    interVideo = DorvikInterVideo::Create();
    rewardVideo = DorvikRewardVideo::Create();
    bannerVideo = DorvikBannerVideo::Create();
    LoginSession = DorvikLogin::Create();
    messageAD = DorvikMessageAD::Create();
}

// Runs after Init, as it needs the login session made there. Both waits count frame time and look
// at the flags once a frame, so an answer is acted on in the frame step that finds it.
engine::Task DorvikMgr::PostInit() {
    if (Activity) {
        Activity->Call("PostInit");
    }
    // With the bridge off there is nobody to authenticate with, so start-up ends here without a
    // splash or a notice.
    if (!LoginSession) {
        co_return;
    }
    // A device whose SDK never answers would hold start-up for ever; after the limit it ends as a
    // refused authentication does, at the notice whose button quits.
    float authWait = 0;
    // The reference is tested again on each pass because the session object may be destroyed while
    // the routine is suspended. The loop then ends, and so does the login wait below, without a
    // notice.
    while (LoginSession && !LoginSession->isAuthSuccess) {
        if (authWait >= kAuthTimeLimit) {
            engine::Log::Error("[Login] the publisher SDK did not authenticate within " +
                               std::to_string(static_cast<int>(kAuthTimeLimit)) + " s");
            UILoginFailureTips::Show();
            co_return;
        }
        co_await engine::NextFrame();
        authWait += engine::Time::deltaTime();
    }
    Login();
    float loginWait = 0;
    while (DorvikLogin* session = LoginSession.get()) {
        // Success is tested before the time limit, so a login that passes in the last frame still
        // counts. When no login service is set, Login has already raised the flag and the splash
        // follows without waiting a frame.
        if (session->isLoginSuccess) {
            ShowSplash();
            co_return;
        }
        loginWait += engine::Time::deltaTime();
        if (loginWait >= kLoginTimeLimit || session->isLoginFailure) {
            UILoginFailureTips::Show();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void DorvikMgr::OnUpdate(float dt) {
    // OnSwitchState only raises this flag; the SDK call is made here, in the frame step. Lowering
    // it first makes one request lead to one call.
    if (needLogin) {
        needLogin = false;
        if (Bridge) {
            Bridge->Call("Login");
        }
    }
    if (DorvikRewardVideo* reward = rewardVideo.get()) {
        reward->OnUpdate();
    }
    if (DorvikInterVideo* inter = interVideo.get()) {
        inter->OnUpdate();
    }
    if (DorvikMessageAD* message = messageAD.get()) {
        message->OnUpdate(dt);
    }
    if (DorvikLogin* session = LoginSession.get()) {
        session->OnUpdate();
    }
}

// Returns before the outcome is known when a service is set: the reply arrives later in
// OnSwitchState, while PostInit keeps polling the session.
void DorvikMgr::Login() {
    const std::string url = PublisherService::Url("/");
    if (url.empty()) {
        engine::Log::Info("[Login] no login service is set: the login passes without the channel");
        PassLogin();
        return;
    }
    SwitchStateReq request;
    request.biz.appid = engine::Settings::GetString(engine::Settings::PublisherAppId);
    Framework::CoroutineHelper::instance().DoFunc(
        "Login", Framework::HttpHelper::Post(
                     url, request.ToJson(),
                     Framework::Callback<bool, std::string>(
                         owner_, [this](bool ok, const std::string& text) { OnSwitchState(ok, text); }),
                     kLoginDeadline));
}

// Sorts the reply into three outcomes: the login passes at once, the channel login is requested,
// or nothing is set and PostInit goes on waiting.
void DorvikMgr::OnSwitchState(bool ok, const std::string& text) {
    engine::Log::Info("[Login]login rsp data:" + engine::Log::OutsideText(text));
    // The service only gates the channel login: when it cannot say, the player is let in.
    if (!ok) {
        engine::Log::Warning("[Login] the login service could not be reached: the login passes");
        PassLogin();
        return;
    }
    if (text.empty()) {
        engine::Log::Warning("[Login] the login service answered nothing: the login passes");
        PassLogin();
        return;
    }
    const std::optional<SwitchStateRsp> reply = SwitchStateRsp::Parse(text);
    if (!reply) {
        // Neither session flag is raised here, so unless the SDK reports a result itself, PostInit
        // waits out its limit and shows the notice.
        engine::Log::Error("[Login] the login service's reply is no switch-state record: the login fails");
        return;
    }
    if (!reply->success) {
        engine::Log::Warning("[Login] the login service did not accept the request: the login passes");
        PassLogin();
        return;
    }
    for (const SwitchStateRsp_Biz& entry : reply->biz) {
        // A switch that is off is what demands the channel login. An entry "open1" with status
        // false raises needLogin; "open1" with status true, or a list without "open1", lets the
        // login pass.
        if (entry.switchCode == kChannelSwitch && !entry.switchStatus) {
            engine::Log::Info("[Login] need channel login");
            needLogin = true;
        }
    }
    // The login is not passed yet: the result now has to come from the SDK, as the session's
    // success or failure message.
    if (needLogin) {
        return;
    }
    engine::Log::Info("[Login] no channel login needed: the login passes");
    PassLogin();
}

// Raises the same flag as the SDK's own success message, so PostInit need not know which way the
// login passed.
void DorvikMgr::PassLogin() {
    if (DorvikLogin* session = LoginSession.get()) {
        session->isLoginSuccess = true;
    }
}

void DorvikMgr::ExitGame() {
    engine::Log::Info("[Dorvik] try exit game");
    // Makes the next ShowSplash call skip its splash; that call lowers the tag again.
    exitGameTag = true;
    if (Bridge) {
        Bridge->Call("ExitGame");
    }
}

// Empty without a bridge, which GetExtraGameCountParam takes as a sign to use the default
// parameters.
std::string DorvikMgr::GetExtraParams(const std::string& key) const {
    return Bridge ? Bridge->CallString("GetExtraParams", {key}) : std::string();
}

void DorvikMgr::SendEvent(const std::string& key) {
    if (!Activity) {
        return;
    }
    engine::Log::Info("[Umeng] qourv call send event");
    Activity->Call("SendEvent", {key});
}

void DorvikMgr::SendEventWithAttr(const std::string& key, const std::string& value) {
    if (!Activity) {
        return;
    }
    engine::Log::Info("[Umeng] qourv call send event with attr");
    Activity->Call("SendEventWithAttr", {key, value});
}

// Shows the splash only when no reward or interstitial video is showing, no message advertisement
// or exit attempt has marked a pause, and no splash is up already.
void DorvikMgr::ShowSplash() {
    if (!Bridge) {
        return;
    }
    const DorvikRewardVideo* reward = rewardVideo.get();
    const DorvikInterVideo* inter = interVideo.get();
    DorvikMessageAD* message = messageAD.get();
    const bool rewardShowing = reward && reward->IsShowingAds;
    const bool interShowing = inter && inter->IsShowingAds;
    engine::Log::Info(std::string("[ads] splash video:") + BoolText(rewardShowing) + "-" +
                      BoolText(interShowing));
    const bool messagePaused = message && (message->isFullAdShow || message->isBtnAdClick);
    if (!rewardShowing && !interShowing && !messagePaused && !exitGameTag && !IsShowingSplash) {
        // Raised before the bridge call, so another request in the meantime does not stack a
        // second splash.
        IsShowingSplash = true;
        Bridge->Call("ShowSplash", {kSplashPlacement});
        return;
    }
    // The marks each excuse one call. After ExitGame, for example, the first call shows nothing
    // and clears the tag, and the next one may show the splash if nothing else holds it back.
    exitGameTag = false;
    if (message) {
        message->isFullAdShow = false;
        message->isBtnAdClick = false;
    }
}

// Without the component the callback is not run here, so a caller must not rely on it to continue.
// The same holds for ShowInterstitial.
void DorvikMgr::ShowRewardVideo(Framework::Callback<bool> callback) {
    if (DorvikRewardVideo* reward = rewardVideo.get()) {
        reward->StartAds(std::move(callback));
    }
}

void DorvikMgr::ShowInterstitial(const std::string& positionName, bool timeLimit,
                                 Framework::Callback<bool> callback) {
    if (DorvikInterVideo* inter = interVideo.get()) {
        inter->StartAds(positionName, timeLimit, std::move(callback));
    }
}

void DorvikMgr::ShowBanner(const std::string& positionName, bool forceChange) {
    if (!bannerVideo) {
        return;
    }
    if (positionName != kHDBanner) {
        bannerVideo->ShowAds(positionName, forceChange);
        return;
    }
    // Cancelling the pending delay first means that repeated requests restart the wait and only
    // the last one shows a banner. forceChange plays no part here, as the delayed call always
    // forces the change.
    StopHDBanner();
    hdBannerCor = Framework::CoroutineHelper::instance().DoFunc(kAdsHost, DelayShowHDBanner(bannerVideo));
}

// Cancels a delayed HD banner under the same host name that ShowBanner started it with. HideBanner
// acts on the banner component alone and leaves such a delay running.
void DorvikMgr::StopHDBanner() {
    Framework::CoroutineHelper::instance().StopCoroutine(kAdsHost, hdBannerCor);
    hdBannerCor = {};
}

void DorvikMgr::HideBanner() {
    if (DorvikBannerVideo* banner = bannerVideo.get()) {
        banner->HideAds();
    }
}

void DorvikMgr::ShowMessageADRight() {
    if (DorvikMessageAD* message = messageAD.get()) {
        message->ShowAds(DorvikMessageAD::kButtonPlacement);
    }
}

void DorvikMgr::ShowMessageADFull() {
    if (messageAD) {
        msgADFullCor =
            Framework::CoroutineHelper::instance().DoFunc(kAdsHost, DelayShowMessageADFull(messageAD));
    }
}

void DorvikMgr::HideMessageAD() {
    if (DorvikMessageAD* message = messageAD.get()) {
        message->HideAds();
    }
}

AdsGameCountIntervalParams DorvikMgr::GetExtraGameCountParam(const std::string& key) const {
    const std::string text = GetExtraParams(key);
    return text.empty() ? AdsGameCountIntervalParams{} : AdsGameCountIntervalParams::Parse(text);
}

// The reference is taken by value so that the routine holds its own copy across the wait. It is
// tested only afterwards, since the banner object may be gone by then.
engine::Task DorvikMgr::DelayShowHDBanner(engine::Ref<DorvikBannerVideo> banner) {
    co_await engine::WaitForSeconds(kHDBannerDelay);
    if (DorvikBannerVideo* shown = banner.get()) {
        shown->ShowAds(kHDBanner, true);
    }
}

// Follows the same pattern as the HD banner, but shows the bottom placement, while
// ShowMessageADRight shows the button placement without a delay.
engine::Task DorvikMgr::DelayShowMessageADFull(engine::Ref<DorvikMessageAD> message) {
    co_await engine::WaitForSeconds(kMessageADFullDelay);
    if (DorvikMessageAD* shown = message.get()) {
        shown->ShowAds(DorvikMessageAD::kBottomPlacement);
    }
}

} // namespace Zor
