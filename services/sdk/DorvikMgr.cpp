#include "services/sdk/DorvikMgr.h"

#include "framework/net/HttpHelper.h"
#include "framework/tasks/CoroutineHelper.h"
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
    // The advertisement wrappers come first and last around the login wrapper once they exist.
    LoginSession = DorvikLogin::Create();
}

engine::Task DorvikMgr::PostInit() {
    if (Activity) {
        Activity->Call("PostInit");
    }
    if (!LoginSession) {
        co_return;
    }
    // A device whose SDK never answers would hold start-up for ever; after the limit it ends as a
    // refused authentication does, at the notice whose button quits.
    float authWait = 0;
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

void DorvikMgr::OnUpdate(float) {
    if (needLogin) {
        needLogin = false;
        if (Bridge) {
            Bridge->Call("Login");
        }
    }
    if (DorvikLogin* session = LoginSession.get()) {
        session->OnUpdate();
    }
}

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
        "Login", Framework::HttpHelper::Post(url, request.ToJson(),
                                             Framework::Callback<bool, std::string>(
                                                 owner_, [this](bool ok, const std::string& text) {
                                                     OnSwitchState(ok, text);
                                                 })));
}

void DorvikMgr::OnSwitchState(bool ok, const std::string& text) {
    engine::Log::Info("[Login]login rsp data:" + text);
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
        engine::Log::Error("[Login] the login service's reply is no switch-state record: the login fails");
        return;
    }
    if (!reply->success) {
        engine::Log::Warning("[Login] the login service did not accept the request: the login passes");
        PassLogin();
        return;
    }
    for (const SwitchStateRsp_Biz& entry : reply->biz) {
        if (entry.switchCode == kChannelSwitch && !entry.switchStatus) {
            engine::Log::Info("[Login] need channel login");
            needLogin = true;
        }
    }
    if (needLogin) {
        return;
    }
    engine::Log::Info("[Login] no channel login needed: the login passes");
    PassLogin();
}

void DorvikMgr::PassLogin() {
    if (DorvikLogin* session = LoginSession.get()) {
        session->isLoginSuccess = true;
    }
}

void DorvikMgr::ExitGame() {
    engine::Log::Info("[Dorvik] try exit game");
    exitGameTag = true;
    if (Bridge) {
        Bridge->Call("ExitGame");
    }
}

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

void DorvikMgr::ShowSplash() {
    if (!Bridge) {
        return;
    }
    // The rewarded and interstitial wrappers come with the advertisements; until then neither video
    // can be in progress.
    engine::Log::Info("[ads] splash video:False-False");
    if (!exitGameTag && !IsShowingSplash) {
        IsShowingSplash = true;
        Bridge->Call("ShowSplash", {kSplashPlacement});
        return;
    }
    exitGameTag = false;
}

} // namespace Zor
