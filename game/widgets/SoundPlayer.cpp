/*
 * Plays a positional sound on request: PlaySound reads the object's position at the moment of the
 * call, builds the parameters from the serialized fields and hands them to the audio manager. It
 * keeps no state between calls.
 */
#include "game/widgets/SoundPlayer.h"

#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "game/Const.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void SoundPlayer::Fields(engine::FieldVisitor& visitor) {
    visitor("audioPath", audioPath);
    visitor("volume", volume);
    visitor("maxDistance", maxDistance);
    visitor("spatialBlend", spatialBlend);
}

void SoundPlayer::PlaySound() const {
    // Without a path the name passed on would be the bare audio folder, so an unset sound ends
    // here with a warning that names the object.
    if (audioPath.empty()) {
        engine::Log::Warning("SoundPlayer on " + gameObject()->name + " has no sound set; it plays nothing");
        return;
    }
    Framework::AudioParams param(transform()->position(), maxDistance);
    param.volume = volume;
    // Full loudness right at the object, fading linearly out to maxDistance.
    param.minDistance = 0;
    param.spatialBlend = spatialBlend;
    Framework::AudioMgr::PlayAudioSync(std::string(Const::AUDIO_PATH) + audioPath, param);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::SoundPlayer)
