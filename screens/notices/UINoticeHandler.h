#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <deque>
#include <string>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
} // namespace engine

namespace Zor {

// The toasts: short texts that rise over the screen and vanish, started one at least a second after
// the other, so two may overlap. Texts wait in a queue for as long as the run lasts; they start only
// while the notice screen exists, which lives across scene loads once created.
class UINoticeHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kNoticePrefab = "Assets/ABData/Prefabs/UI/SingleNotice";
    // Seconds between the starts of two toasts.
    static constexpr float kNoticeGap = 1;
    // A toast rises this far in this time, in whole units.
    static constexpr float kRise = 100;
    static constexpr float kRiseSeconds = 2;

    void OnCreate(engine::GameObject* ui) override;
    void OnUpdate(float dt) override;

    // Queues the text unless an equal one is already waiting.
    void ShowMsg(const std::string& msg);
    // Starts one toast now.
    void ShowNotice(const std::string& msg);

    size_t waitingCount() const { return _msgQueue.size(); }

private:
    std::deque<std::string> _msgQueue;
    float _noticeInterval = 0;
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::RectTransform> _startPoint;
    engine::Ref<engine::Canvas> _canvas;
    std::string _noticePrefab = kNoticePrefab;
};

} // namespace Zor
