#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

class CupHelper;

// The world-space ring over the cup podium that shows the cups collected toward the next coin round.
class UICupCircle {
public:
    static constexpr const char* kTemplatePath = "Assets/ABData/Prefabs/UI/CupsCircle";

    // Builds the ring at the podium's uiBottom point and shows the meter; null (and an error line) when
    // the template cannot be made.
    static std::unique_ptr<UICupCircle> Create(CupHelper& helper);

    // Fill and "n/interval" text from the stored meter.
    void Refresh();
    // Fill and text for a meter of `cups` (an award's cups arriving one after another).
    void Show(int cups);
    // Shows or hides the "double" label.
    void ToggleDoubleCup(bool val);
    // The ring is drawn by the user's camera, whichever character holds it now.
    void FollowSelfCamera();
    // Removes the ring from the scene.
    void Destroy();

    engine::GameObject* uiGo() const { return _uiGo.get(); }
    engine::Image* circleImg() const { return _circleImg.get(); }
    engine::Text* circleProgress() const { return _circleProgress.get(); }
    engine::Text* doubleCup() const { return _doubleCup.get(); }

private:
    // The ring object.
    engine::Ref<engine::GameObject> _uiGo;
    // The ring's world-space canvas.
    engine::Ref<engine::Canvas> _canvas;
    // Fill image, "CircleFront".
    engine::Ref<engine::Image> _circleImg;
    // The first text under the ring: the meter's numbers.
    engine::Ref<engine::Text> _circleProgress;
    // The "double" label, "DoubleCup".
    engine::Ref<engine::Text> _doubleCup;
};

} // namespace Zor
