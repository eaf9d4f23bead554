#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

// The speech bubble beside the head of the user's character: opened with a text and a delay, it stays
// hidden for the delay, then shows the text and follows the head. Nothing closes it; it goes with the
// scene it was opened in.
class UIDescHandler : public Framework::IUIHandler {
public:
    UIDescHandler();
    ~UIDescHandler() override;

    void OnCreate(engine::GameObject* go) override;
    // data: the text (a string) and the delay in seconds (a float).
    void OnShow(const Data& data) override;
    void OnRefresh() override { Refresh(); }
    void OnLateUpdate(float dt) override;

    // Puts the text in the bubble; nothing once the view is gone.
    void Refresh();
    // Hides the view.
    void Hide();

private:
    // Hides the view for time seconds, then shows it with the text. Runs on the battle's task host, so it
    // takes the view and this handler's life as it starts and reaches neither once they are gone.
    static engine::Task DelayShowGuide(engine::Ref<engine::GameObject> view, engine::Ref<engine::Object> life,
                                       UIDescHandler* self, float time);

    engine::Ref<engine::GameObject> _ui;
    // The view's rectangle: the space the bubble is placed in.
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::Text> _desc;
    // The bubble.
    engine::Ref<engine::RectTransform> _bg;
    std::string _descText;
    engine::Coroutine _delay;
    std::unique_ptr<engine::Object> _life;
};

} // namespace Zor
