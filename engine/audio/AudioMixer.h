#pragma once

#include <glm/glm.hpp>
#include <span>

namespace engine {

class AudioSource;

// Where the mix is heard from.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
};

// Mixes playing sources into interleaved stereo and moves their playheads on.
class AudioMixer {
public:
    static constexpr int kChannels = 2;

    // Adds `frames` stereo frames of every playing source into `out`; with a null `out` only the
    // playheads move, which is how the mix keeps time without a sound device.
    static void Mix(std::span<AudioSource* const> sources, const ListenerPose& listener, int sampleRate,
                    int frames, float* out);

    // The distance factor of a source's roll-off curve: 1 inside the minimum distance; the linear curve
    // reaches 0 at the maximum distance, the logarithmic one (min / distance) holds its value beyond it.
    static float Attenuation(const AudioSource& source, float distance);
    // Left and right gains of a source heard from the listener (volume, roll-off and pan by blend).
    static glm::vec2 Gains(const AudioSource& source, const ListenerPose& listener);

private:
    // The interleaved samples of one frame of a source's clip, valid until the next call for that
    // source: straight from a decoded clip, or through the source's own stream of a streamed one,
    // opened here so that a mix that only keeps time never decodes.
    static const float* FrameOf(AudioSource& source, int frame);
};

} // namespace engine
