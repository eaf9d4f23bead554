#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

// Screen 1030, the offer to try a weapon the user does not own for one rewarded advertisement. Trials
// count in pairs: the one that completes a pair also opens the prize wheel.
class UIWeaponTryHandler final : public Framework::IUIHandler {
public:
    // Trials in a pair; the one that completes it opens the wheel.
    static constexpr int kTrialsPerWheel = 2;
    // The progress shows its animation this long before the screen goes.
    static constexpr float kProgressTime = 1.3f;
    static constexpr const char* kInterstitialPlacement = "game_lc";
    static constexpr const char* kPictureFolder = "Assets/ABData/Textures/WeaponTry/";
    static constexpr const char* kProgressState = "WeaponTryProgress";

    UIWeaponTryHandler();
    ~UIWeaponTryHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    // data: the weapon's id (a string).
    void OnShow(const Data& data) override;

    // The registered handler, open or not; null before start-up registered it.
    static UIWeaponTryHandler* Get();

    void OnOkClick();
    void OnCloseClick();
    // The progress of the pair the counter is in, counting the trial just watched.
    void ShowProgress();
    // The progress animation, then the wheel when the pair is complete, the toast and the close.
    engine::Task PlayProgressAnim();

    const std::string& weaponId() const { return _weaponId; }

private:
    // The advertisement was watched to its end.
    void OnTrialWatched(const std::string& weaponId);
    static engine::Task CoProgress(engine::Ref<engine::Animator> animator, bool completesPair);

    // Bound to the handler's life: an advertisement's answer outlives it never.
    std::unique_ptr<engine::Object> _life;

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _title;
    // The weapon's big picture.
    engine::Ref<engine::Image> _img;
    std::string _weaponId;
    engine::Ref<engine::Text> _tryProgress;
    engine::Ref<engine::Animator> _tryProgressAniamtor;
    engine::Ref<engine::Button> _okBtn;
    // The tip that the next trial opens the wheel.
    engine::Ref<engine::GameObject> _tips;
};

} // namespace Zor
