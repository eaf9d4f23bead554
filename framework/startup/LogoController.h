#pragma once

#include "framework/events/Callback.h"
#include "framework/util/EChannelType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <memory>
#include <string_view>

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Framework {

// The start-up company logo (with the anti-addiction notice on the publisher channel) and then the
// splash whose bar follows the first scene load. It covers that load, so it survives it, and removes
// itself once allowed to and its bar is full.
class LogoController final : public engine::Behaviour {
public:
    static constexpr std::string_view kSplashPath = "Assets/ABData/Prefabs/UI/Splash";

    // The live controller; null once the logo and the splash are gone.
    static engine::Ref<LogoController> instance;

    void Awake() override;
    void Update() override;

    // Fades the logo out (and the notice after it on the publisher channel), then calls callback.
    engine::Task StartFade(Callback<> callback, EChannelType channelType);
    // Shows the splash, whose bar follows op; without op the bar fills on its own.
    void LoadSplash(std::shared_ptr<engine::AsyncOperation> op);
    // Lets the splash go once its bar is full.
    void SetCanDestory() { _canDestroy = true; }
    void ClearLogoAndSplash();
    // Fades the splash's pictures out so that it has shown for at least 1.2 s.
    void DestorySplash();

private:
    void OnLogoFaded(EChannelType channelType);
    void OnLogoEnd();

    // "CompanyLogo": the logo and its picture.
    engine::Ref<engine::GameObject> companyLogo;
    // "CompanyLogo/LogoFront": the picture that fades.
    engine::Ref<engine::Image> _companyImg;
    // Called when the logo has ended.
    Callback<> _callback;
    // The splash shown by LoadSplash.
    engine::Ref<engine::GameObject> _splash;
    // Game time of LoadSplash, in seconds.
    float _loadSplashTime = 0;
    // The splash's loading bar.
    engine::Ref<engine::Slider> _slider;
    // The load the bar follows, or none.
    std::shared_ptr<engine::AsyncOperation> _op;
    // The value the bar moves toward.
    float _targetRatio = 0.35f;
    // Set by SetCanDestory.
    bool _canDestroy = false;
    // LoadSplash ran, whether or not the splash and its bar came.
    bool _splashShown = false;
    // The template had every part below; without one the logo ends as soon as it starts.
    bool _complete = false;
    // "LogoBg": the background behind the logo and the notice.
    engine::Ref<engine::Image> _logoBg;
    // "AntiAddictionLogo": the notice of the publisher channel.
    engine::Ref<engine::GameObject> aaLogo;
    // The notice's three texts.
    engine::Ref<engine::Text> _aaTitle;
    engine::Ref<engine::Text> _aaTips;
    engine::Ref<engine::Text> _aaRights;
};

} // namespace Framework
