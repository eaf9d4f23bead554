#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class Button;
} // namespace engine

namespace Zor {

// Put on a screen button in its template: every click of the button plays a short flat sound, the
// same for every screen, whatever else the click does.
class ButtonSoundPlayer : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Listens to the button of its object; an object without one gets no sound.
    void Awake() override;
    // Stops listening, so a button that outlives this component calls nothing gone.
    void OnDestroy() override;

    // The click handler: plays the sound once, heard the same wherever the camera is.
    void OnBtnClick() const;

    // The sound's path under "Assets/ABData/Audios/".
    std::string audioPath;
    // Loudness, 0 to 1.
    float volume = 1;
    // The button found at creation; null on an object without one.
    engine::Ref<engine::Button> _btn;

private:
    // The handle of the click listener on _btn.
    int listener_ = -1;
};

} // namespace Zor
