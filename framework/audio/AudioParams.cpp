/*
 * Each constructor sets only what its arguments name; the other fields keep their defaults, such
 * as linear rolloff.
 */
#include "framework/audio/AudioParams.h"

namespace Framework {

AudioParams::AudioParams(const glm::vec3& position, float maximumDistance)
    : pos(position), maxDistance(maximumDistance) {}

AudioParams::AudioParams(float blend) : spatialBlend(blend) {}

AudioParams::AudioParams(bool repeat) : loop(repeat) {}

} // namespace Framework
