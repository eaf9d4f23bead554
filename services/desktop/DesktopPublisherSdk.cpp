#include "services/desktop/DesktopPublisherSdk.h"

#include "services/desktop/DesktopAdPresenter.h"
#include "services/sdk/DorvikLogin.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaMethodTable.h"
#include "engine/scene/Runtime.h"

namespace Zor {

namespace {

using engine::JavaArgs;
using engine::JavaValue;
using Method = engine::JavaMethodTable::Method;

// The first argument of a call, "" when it has none.
std::string First(const JavaArgs& args) {
    return args.empty() ? std::string() : args.front();
}

// A method that sends one message to the login wrapper.
Method AnswerLogin(const char* message) {
    return [message](const JavaArgs&) {
        engine::JavaBridge::SendMessage(DorvikLogin::kObjectName, message, "");
        return JavaValue{};
    };
}

// A method that hands the placement argument to the presenter.
Method Present(const std::shared_ptr<DesktopAdPresenter>& presenter,
               void (DesktopAdPresenter::*show)(const std::string&)) {
    return [presenter, show](const JavaArgs& args) {
        ((*presenter).*show)(First(args));
        return JavaValue{};
    };
}

Method Present(const std::shared_ptr<DesktopAdPresenter>& presenter, void (DesktopAdPresenter::*show)()) {
    return [presenter, show](const JavaArgs&) {
        ((*presenter).*show)();
        return JavaValue{};
    };
}

std::shared_ptr<engine::JavaMethodTable> MakeBridge(const std::shared_ptr<DesktopAdPresenter>& presenter) {
    auto bridge = std::make_shared<engine::JavaMethodTable>("DesktopDorvikBridge");
    bridge->Define("Login", AnswerLogin("OnLoginSuccess"));
    bridge->Define("ExitGame", [](const JavaArgs&) {
        engine::Application::Quit();
        return JavaValue{};
    });
    // A phone shows its splash over the game, which pauses, and resumes the game when it closes; the
    // desktop has nothing to show, so the resume follows at the end of the frame.
    bridge->Define("ShowSplash", [](const JavaArgs&) {
        engine::Runtime::Get().AtEndOfFrame([] {
            engine::Runtime::Get().ApplicationPause(true);
            engine::Runtime::Get().ApplicationPause(false);
        });
        return JavaValue{};
    });
    bridge->Define("GetExtraParams", [](const JavaArgs&) { return JavaValue{}; });
    bridge->Define("ShowRewardVideo", Present(presenter, &DesktopAdPresenter::ShowRewardVideo));
    bridge->Define("ShowInterstitial", Present(presenter, &DesktopAdPresenter::ShowInterstitial));
    bridge->Define("HideBanner", Present(presenter, &DesktopAdPresenter::HideBanner));
    bridge->Define("ShowMessageAdButton", Present(presenter, &DesktopAdPresenter::ShowMessageAd));
    bridge->Define("ShowMessageAdOnBottom", Present(presenter, &DesktopAdPresenter::ShowMessageAd));
    bridge->Define("HideMessageAd", Present(presenter, &DesktopAdPresenter::HideMessageAd));
    return bridge;
}

std::shared_ptr<engine::JavaMethodTable> MakeActivity(const std::shared_ptr<DesktopAdPresenter>& presenter) {
    auto activity = std::make_shared<engine::JavaMethodTable>("DesktopMainActivity");
    std::shared_ptr<engine::JavaObject> bridge = MakeBridge(presenter);
    activity->Define("GetDorvikBridge", [bridge](const JavaArgs&) { return JavaValue{{}, bridge}; });
    activity->Define("PostInit", AnswerLogin("OnAuthSuccess"));
    activity->Define("ShowBanner", Present(presenter, &DesktopAdPresenter::ShowBanner));
    // The desktop has no analytics vendor: the events are accepted and written to the log, so a
    // developer sees what a phone would report.
    activity->Define("SendEvent", [](const JavaArgs& args) {
        engine::Log::Info("[DesktopSdk] analytics event " + First(args));
        return JavaValue{};
    });
    activity->Define("SendEventWithAttr", [](const JavaArgs& args) {
        engine::Log::Info("[DesktopSdk] analytics event " + First(args) + " " + (args.size() > 1 ? args[1] : ""));
        return JavaValue{};
    });
    return activity;
}

} // namespace

void DesktopPublisherSdk::Install(std::shared_ptr<DesktopAdPresenter> presenter) {
    if (!presenter) {
        presenter = std::make_shared<DesktopAdPresenter>();
    }
    auto activityClass = std::make_shared<engine::JavaMethodTable>(DorvikMgr::kActivityClass);
    std::shared_ptr<engine::JavaObject> activity = MakeActivity(presenter);
    activityClass->Define("GetInstance", [activity](const JavaArgs&) { return JavaValue{{}, activity}; });
    engine::JavaBridge::RegisterClass(DorvikMgr::kActivityClass, activityClass);
}

void DesktopPublisherSdk::Uninstall() {
    engine::JavaBridge::UnregisterClass(DorvikMgr::kActivityClass);
}

} // namespace Zor
