/*
 * Checks the effects switch once, in Awake: switching effects off later leaves this source alone,
 * and switching them on does not restore its volume.
 */
#include "framework/audio/AudioToggle.h"

#include "framework/audio/AudioMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Framework {

void AudioToggle::Awake() {
    if (AudioMgr::canPlayAudio()) {
        return;
    }
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) {
        source->volume = 0;
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::AudioToggle)
