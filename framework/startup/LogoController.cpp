/*
 * Runs the start-up sequence in two stages driven from outside. StartFade fades the logo, passes
 * through OnLogoFaded and reports through OnLogoEnd; LoadSplash then creates the splash and hands
 * Update an optional load to follow. Update moves the bar toward _targetRatio and, once
 * SetCanDestory has been called and the bar is nearly full, removes the splash and this object.
 * Missing template parts or a missing splash shorten the sequence instead of blocking it.
 */
#include "framework/startup/LogoController.h"

#include "framework/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Framework {

namespace {

// Each fade of the logo and of the notice waits this long, then runs for kFadeSeconds.
constexpr float kFadeDelay = 1.5f;
constexpr float kFadeSeconds = 1.2f;

template <class T> T* Child(engine::GameObject* root, std::string_view path) {
    engine::Transform* child = root->transform()->Find(path);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* ChildObject(engine::GameObject* root, std::string_view path) {
    engine::Transform* child = root->transform()->Find(path);
    return child ? child->gameObject() : nullptr;
}

// The fade to transparent ends 2.7 seconds after the call, 1.5 of delay plus 1.2 of fading. The
// tween is returned so that the caller can attach a completion callback.
std::shared_ptr<engine::Tween> DelayedFade(engine::Graphic* graphic) {
    std::shared_ptr<engine::Tween> fade = engine::Tweens::Fade(graphic, 0, kFadeSeconds);
    fade->SetDelay(kFadeDelay);
    return fade;
}

} // namespace

engine::Ref<LogoController> LogoController::instance;

void LogoController::Awake() {
    instance = this;
    engine::GameObject* root = gameObject();
    // It covers the first scene load whatever it lacks, so that the splash it shows goes with it.
    engine::DontDestroyOnLoad(root);
    companyLogo = ChildObject(root, "CompanyLogo");
    _companyImg = Child<engine::Image>(root, "CompanyLogo/LogoFront");
    _logoBg = Child<engine::Image>(root, "LogoBg");
    aaLogo = ChildObject(root, "AntiAddictionLogo");
    _aaTitle = Child<engine::Text>(root, "AntiAddictionLogo/Title");
    _aaTips = Child<engine::Text>(root, "AntiAddictionLogo/TipsContent");
    _aaRights = Child<engine::Text>(root, "AntiAddictionLogo/RightsContent");
    // Gathers all the parts before judging, so that one error line names everything that is
    // missing.
    const std::pair<std::string_view, bool> parts[] = {
        {"CompanyLogo", bool(companyLogo)},
        {"CompanyLogo/LogoFront", bool(_companyImg)},
        {"LogoBg", bool(_logoBg)},
        {"AntiAddictionLogo", bool(aaLogo)},
        {"AntiAddictionLogo/Title", bool(_aaTitle)},
        {"AntiAddictionLogo/TipsContent", bool(_aaTips)},
        {"AntiAddictionLogo/RightsContent", bool(_aaRights)},
    };
    std::string missing;
    for (const auto& [path, found] : parts) {
        if (!found) {
            missing += missing.empty() ? "" : ", ";
            missing += path;
        }
    }
    _complete = missing.empty();
    if (!_complete) {
        engine::Log::Error("LogoController: the logo template " + root->name + " lacks " + missing +
                           "; the logo ends at once");
        return;
    }
    companyLogo->SetActive(true);
    aaLogo->SetActive(false);
}

engine::Task LogoController::StartFade(Callback<> callback, EChannelType channelType) {
    // Waiting first means that even an incomplete template reports its end a frame later, not
    // inside the caller's own call.
    co_await engine::NextFrame();
    _callback = std::move(callback);
    if (!_complete) {
        OnLogoEnd();
        co_return;
    }
    DelayedFade(_companyImg.get())->OnComplete(Callback<>(this, [this, channelType] {
        OnLogoFaded(channelType);
    }));
}

void LogoController::OnLogoFaded(EChannelType channelType) {
    _companyImg->SetEnabled(false);
    if (channelType != EChannelType::Dorvik) {
        OnLogoEnd();
        return;
    }
    aaLogo->SetActive(true);
    DelayedFade(_aaTitle.get());
    DelayedFade(_aaTips.get());
    // The three fades share the same delay and duration, so the completion of one stands for all
    // of them.
    DelayedFade(_aaRights.get())->OnComplete(Bind<&LogoController::OnLogoEnd>(this));
}

void LogoController::OnLogoEnd() {
    // The background can be missing here, because an incomplete template also ends through this
    // method.
    if (_logoBg) {
        _logoBg->SetEnabled(false);
    }
    _callback();
}

void LogoController::LoadSplash(std::shared_ptr<engine::AsyncOperation> op) {
    _op = std::move(op);
    // Set before the prefab is created, so that Update can still remove this object when the
    // splash fails to load.
    _splashShown = true;
    _loadSplashTime = static_cast<float>(engine::Time::time());
    engine::GameObject* splash = ResourceManager::instance
                                     ? ResourceManager::instance->InstantiatePrefab(std::string(kSplashPath))
                                     : nullptr;
    if (!splash) {
        engine::Log::Error("LogoController: no splash at " + std::string(kSplashPath));
        return;
    }
    _splash = splash;
    engine::DontDestroyOnLoad(splash);
    _slider = splash->GetComponentInChildren<engine::Slider>();
    engine::Ref<engine::GameObject> ageTips = ChildObject(splash, "AgeTips");
    if (ageTips) {
        ageTips->SetActive(false);
        if (auto* open = Child<engine::Button>(splash, "AgeTipsBtn")) {
            // The handlers capture a reference that is tested on each click, so they do nothing
            // once the panel is gone.
            open->onClick.AddListener([ageTips] {
                if (ageTips) {
                    ageTips->SetActive(true);
                }
            });
        }
        if (auto* close = Child<engine::Button>(splash, "AgeTips/CloseBtn")) {
            close->onClick.AddListener([ageTips] {
                if (ageTips) {
                    ageTips->SetActive(false);
                }
            });
        }
    }
    if (!_op) {
        // No load will raise the target, so it is set past the end of the bar at once.
        _targetRatio = 1.5f;
    }
}

void LogoController::Update() {
    if (_op) {
        // The target only rises with progress. It starts at 0.35, so the bar already moves before
        // the load reports that much.
        if (_op->progress() > _targetRatio) {
            _targetRatio = _op->progress();
        }
        if (_op->isDone()) {
            // A target above 1 keeps the bar from slowing to a crawl just before the end, as each
            // step covers a fraction of the remaining gap. From 0.9 with a frame of 0.1 s, the bar
            // moves by 0.3 × 0.1 to 0.93; the value itself is capped at 1 below.
            _targetRatio = 1.2f;
        }
    }
    if (!_slider) {
        // A splash that failed to load or has no bar has nothing to fill: once allowed, it goes.
        if (_canDestroy && _splashShown) {
            ClearLogoAndSplash();
        }
        return;
    }
    if (_slider->value() < _targetRatio) {
        // A frame longer than one second counts as one second, which lands on the target instead
        // of beyond it.
        const float step = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
        const float value = _slider->value() + (_targetRatio - _slider->value()) * step;
        _slider->SetValue(std::min(value, 1.0f));
    }
    if (_canDestroy && _slider->value() >= 0.99f) {
        ClearLogoAndSplash();
    }
}

void LogoController::ClearLogoAndSplash() {
    // Cleared at once, so that callers stop seeing this controller whenever the destruction takes
    // effect. Both objects were kept across scene loads, so they have to be destroyed explicitly.
    instance = nullptr;
    if (_splash) {
        engine::Destroy(_splash.get());
    }
    engine::Destroy(gameObject());
}

void LogoController::DestorySplash() {
    if (!_splash) {
        return;
    }
    const float shown = static_cast<float>(engine::Time::time()) - _loadSplashTime;
    // A splash shown for 0.5 s fades over 0.7 s; one shown for 1.1 s or longer still gets a 0.2 s
    // fade. The splash object itself stays until ClearLogoAndSplash.
    const float duration = std::max(1.2f - shown, 0.2f);
    engine::Log::Info("time is " + std::to_string(duration));
    std::vector<engine::Image*> images;
    _splash->GetComponentsInChildren(images);
    for (engine::Image* image : images) {
        engine::Tweens::Fade(image, 0, duration);
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::LogoController)
