/*
 * Ties a click sound to the button on the same object: Awake finds the button and keeps the
 * listener's handle, each click builds its own parameters and plays the file, and OnDestroy uses
 * the handle to stop listening.
 */
#include "game/widgets/ButtonSoundPlayer.h"

#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "game/Const.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/widgets/Button.h"

namespace Zor {

void ButtonSoundPlayer::Fields(engine::FieldVisitor& visitor) {
    visitor("audioPath", audioPath);
    visitor("volume", volume);
}

void ButtonSoundPlayer::Awake() {
    _btn = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* button = _btn.get()) {
        // The listener captures this component by pointer, so it must be removed before the
        // component is gone; the handle kept here is what OnDestroy needs for that.
        listener_ = button->onClick.AddListener([this] { OnBtnClick(); });
    }
}

void ButtonSoundPlayer::OnDestroy() {
    if (engine::Button* button = _btn.get()) {
        button->onClick.RemoveListener(listener_);
    }
}

void ButtonSoundPlayer::OnBtnClick() const {
    // A flat sound: the other playing parameters keep their defaults.
    Framework::AudioParams param(0.0f);
    param.volume = volume;
    Framework::AudioMgr::PlayAudioSync(std::string(Const::AUDIO_PATH) + audioPath, param);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ButtonSoundPlayer)
