#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Object;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

// Screen 1009, the tutorial and hint bubble beside the user's character's head, with the home scene's
// guide markers.
class UITaskHandler final : public Framework::IUIHandler {
public:
    // The home scene's object holding the guide markers, and its marker of the battle hint.
    static constexpr const char* kGuideObject = "Guide";
    static constexpr const char* kBattleMarker = "Guide_Battle";
    static constexpr const char* kBattleHintKey = "sdguide_desc_tiaoxia";
    // With more cups than this and nothing left to teach, the panel keeps out of the way.
    static constexpr int kHideAboveCups = 34;
    // The battle hint stands in for the weapon hint from this many diamonds down.
    static constexpr int kBattleHintDiamonds = 30;
    // A finished step's next hint comes this many seconds later.
    static constexpr float kRefreshDelay = 1;

    UITaskHandler();
    ~UITaskHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;
    void OnLateUpdate(float dt) override;

    // The registered handler, open or not; null before start-up registered it.
    static UITaskHandler* Get();

    // Picks and shows the current hint.
    void Refresh();
    void Hide();
    // The tutorial step just finished.
    void FinishTask();
    // The closet hint, ahead of every other one until HideClosetGuide.
    void ShowClosetGuide();
    void HideClosetGuide();
    // The current tutorial step can be done now.
    bool CheckCanShowGuide() const;

private:
    // The bubble shows the step's text and its marker, when the step names one the scene has.
    void ShowGuide(const std::string& step);
    // The marker of that name turned on as the one this panel shows; none when absent.
    void ShowMarker(const std::string& name);
    void HideLastGuide();
    void SetDesc(const std::string& text);
    static engine::Task DelayRefresh(engine::Ref<engine::Object> life, UITaskHandler* self);

    // The screen object, its rectangle (the space the bubble is placed in), the bubble and its text.
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::RectTransform> _bg;
    engine::Ref<engine::Text> _desc;
    // The marker this panel turned on last; none when it turned none on.
    engine::Ref<engine::GameObject> _lastGuide;
    // The home scene's "Guide" object, looked up at every show.
    engine::Ref<engine::GameObject> guideGo;
    // The closet hint has priority.
    bool _showClosetGuide = false;
    // Lives as long as this handler, so a delayed refresh never reaches a handler that is gone.
    std::unique_ptr<engine::Object> _life;
};

} // namespace Zor
