#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

namespace Framework {

// How one 3D sound effect plays; the three constructors cover the game's uses.
struct AudioParams {
    // Positional at pos, fading linearly out to maxDistance.
    AudioParams(const glm::vec3& pos, float maxDistance);
    // At the origin with the given blend of flat (0) and positional (1).
    explicit AudioParams(float spatialBlend);
    // Positional at the origin, repeating until stopped when loop is set.
    explicit AudioParams(bool loop);

    glm::vec3 pos{0.0f};
    float volume = 1;
    float minDistance = 0.1f;
    float maxDistance = 100;
    float spatialBlend = 1;
    engine::AudioRolloffMode rollOffMode = engine::AudioRolloffMode::Linear;
    bool loop = false;
    // The object the sound follows, or none.
    engine::Ref<engine::GameObject> parent;
};

} // namespace Framework
