#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

// The notice that start-up cannot go on because the publisher's login failed: a text and one button,
// laid out in the start scene, hidden until shown. Its button quits the game.
class UILoginFailureTips : public engine::Behaviour {
public:
    // The notice of the start scene; null once that scene is gone.
    static engine::Ref<UILoginFailureTips> Instance;

    // Activates the notice's scene object; an error line when the start scene has none.
    static void Show();

    // Takes the instance, binds the first button among its children, and hides the notice.
    void Awake() override;

private:
    void OnQuitClick();
};

} // namespace Zor
