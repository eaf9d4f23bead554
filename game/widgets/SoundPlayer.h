#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// A sound that belongs to a place in the world: other code asks for it (a picked-up item, a passed
// coin gate) and it plays once where its object stands at that moment, with the loudness and
// fall-off set on the scene or template.
class SoundPlayer : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Plays the sound once at the object's current position; nothing while sound effects are off.
    void PlaySound() const;

    // The sound's path under "Assets/ABData/Audios/".
    std::string audioPath;
    // Loudness, 0 to 1.
    float volume = 1;
    // Units from the listener at which the sound has faded out.
    float maxDistance = 100;
    // Blend of flat (0) and positional (1).
    float spatialBlend = 1;
};

} // namespace Zor
