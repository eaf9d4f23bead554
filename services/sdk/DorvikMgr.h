#pragma once

#include "framework/events/Callback.h"
#include "services/ads/AdsGameCountIntervalParams.h"

#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <memory>
#include <string>

namespace engine {
class JavaObject;
class Object;
} // namespace engine

namespace Zor {

class DorvikBannerVideo;
class DorvikInterVideo;
class DorvikLogin;
class DorvikMessageAD;
class DorvikRewardVideo;

// The publisher bridge: the Java handles of the publisher SDK's activity and bridge object, the
// wrappers that receive the SDK's messages, the start-up login with its switch-state request, the exit
// and the event forwarding. Owned by the platform hub for the whole run.
class DorvikMgr {
public:
    // The SDK's activity class, whose static GetInstance hands out the activity.
    static constexpr const char* kActivityClass = "com.moltaro.sdk.MainActivity";
    // How long the switch-state login may take, in seconds of summed frame time.
    static constexpr float kLoginTimeLimit = 6;
    // How long start-up waits for the SDK's authentication, in seconds of summed frame time.
    static constexpr float kAuthTimeLimit = 10;

    // owner: the hub's component; replies that arrive after it is gone are dropped.
    explicit DorvikMgr(const engine::Object* owner);
    ~DorvikMgr();

    // Binds the Java objects and creates the wrappers; with closeDorvik, or without the SDK's activity,
    // the bridge stays off and every call of it does nothing.
    void Init(bool closeDorvik);
    // The start-up routine: the SDK's post-initialisation, its authentication, then the login; it ends
    // with the login passed (the splash follows) or with the login-failure notice shown.
    engine::Task PostInit();
    // The hub's frame step.
    void OnUpdate(float dt);
    // Posts the switch-state request; without a login service set, the login passes at once.
    void Login();
    // The back key and the application's quit.
    void ExitGame();
    // An extra parameter the SDK hands over; "" without a bridge.
    std::string GetExtraParams(const std::string& key) const;
    void EndShowSplash() { IsShowingSplash = false; }
    // Analytics events forwarded to the SDK.
    void SendEvent(const std::string& key);
    void SendEventWithAttr(const std::string& key, const std::string& value);
    // The splash advertisement, unless the pause that just ended came from an advertisement, a click
    // on the button advertisement or the exit dialog.
    void ShowSplash();

    // The advertisements; each does nothing while the bridge is off.
    void ShowRewardVideo(Framework::Callback<bool> callback);
    void ShowInterstitial(const std::string& positionName, bool timeLimit,
                          Framework::Callback<bool> callback);
    // The large banner comes after a delay, replacing a pending one; any other placement at once.
    void ShowBanner(const std::string& positionName, bool forceChange);
    // Stops the pending large banner, bridge or not.
    void StopHDBanner();
    void HideBanner();
    void ShowMessageADRight();
    // The bottom message advertisement, after a delay.
    void ShowMessageADFull();
    void HideMessageAD();
    // The cadence the SDK's extra parameter of that key gives; the default one without it.
    AdsGameCountIntervalParams GetExtraGameCountParam(const std::string& key) const;

    // Seconds of game time from the request to the large banner and to the bottom message
    // advertisement.
    static constexpr float kHDBannerDelay = 15;
    static constexpr float kMessageADFullDelay = 10;

    // The SDK's activity and bridge object; null when the bridge is off.
    std::shared_ptr<engine::JavaObject> Activity;
    std::shared_ptr<engine::JavaObject> Bridge;
    // The wrappers that receive the SDK's messages; null when the bridge is off.
    engine::Ref<DorvikInterVideo> interVideo;
    engine::Ref<DorvikRewardVideo> rewardVideo;
    engine::Ref<DorvikBannerVideo> bannerVideo;
    engine::Ref<DorvikLogin> LoginSession;
    engine::Ref<DorvikMessageAD> messageAD;
    // The pending delayed large banner and bottom message advertisement, on the routine host "Ads".
    engine::Coroutine hdBannerCor;
    engine::Coroutine msgADFullCor;
    // The switch-state reply asked for the channel login; the next frame step calls it.
    bool needLogin = false;
    // ExitGame ran; the next splash request is dropped (the pause came from the exit dialog).
    bool exitGameTag = false;
    // A splash was asked of the SDK and the game has not resumed from it yet.
    bool IsShowingSplash = false;

private:
    // The switch-state reply (or the transport's failure).
    void OnSwitchState(bool ok, const std::string& text);
    void PassLogin();
    // The delayed routines; they hold the wrapper, not the bridge, which may go first.
    static engine::Task DelayShowHDBanner(engine::Ref<DorvikBannerVideo> banner);
    static engine::Task DelayShowMessageADFull(engine::Ref<DorvikMessageAD> message);

    const engine::Object* owner_;
};

} // namespace Zor
