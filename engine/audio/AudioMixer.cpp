#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Reads one channel at a fractional frame, blending the two neighbours.
float SampleAt(const AudioClip& clip, double frame, int channel, bool loop) {
    const int frames = clip.samples();
    const int channels = clip.channels();
    auto first = static_cast<int>(frame);
    int second = first + 1;
    if (second >= frames) {
        second = loop ? 0 : frames - 1;
    }
    auto t = static_cast<float>(frame - first);
    const std::vector<float>& data = clip.data();
    float a = data[static_cast<size_t>(first) * channels + channel];
    float b = data[static_cast<size_t>(second) * channels + channel];
    return a + (b - a) * t;
}

} // namespace

float AudioMixer::Attenuation(const AudioSource& source, float distance) {
    float minDistance = std::max(source.minDistance, 1e-4f);
    float maxDistance = std::max(source.maxDistance, minDistance);
    if (distance <= minDistance) {
        return 1;
    }
    if (source.rolloffMode == AudioRolloffMode::Logarithmic) {
        return minDistance / std::min(distance, maxDistance);
    }
    if (distance >= maxDistance || maxDistance <= minDistance) {
        return 0;
    }
    return (maxDistance - distance) / (maxDistance - minDistance);
}

glm::vec2 AudioMixer::Gains(const AudioSource& source, const ListenerPose& listener) {
    if (source.mute) {
        return glm::vec2(0.0f);
    }
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float gain = std::clamp(source.volume, 0.0f, 1.0f) * AudioListener::volume;
    float pan = 0;
    if (blend > 0) {
        glm::vec3 offset = source.transform()->position() - listener.position;
        float distance = glm::length(offset);
        gain *= 1.0f + (Attenuation(source, distance) - 1.0f) * blend;
        if (distance > 1e-4f) {
            pan = glm::dot(offset / distance, listener.right) * blend;
        }
    }
    // A centred sound plays at full gain on both sides; panning only takes away from the far side.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void AudioMixer::Mix(std::span<AudioSource* const> sources, const ListenerPose& listener, int sampleRate,
                     int frames, float* out) {
    for (AudioSource* source : sources) {
        if (!source->isPlaying() || !source->clip_ || source->clip_->samples() == 0) {
            continue;
        }
        const AudioClip& clip = *source->clip_;
        const double length = clip.samples();
        const double step =
            std::max(source->pitch, 0.0f) * clip.frequency() / static_cast<double>(sampleRate);
        double& playhead = source->playhead_;
        if (!out) {
            playhead += step * frames;
            if (playhead >= length) {
                if (source->loop) {
                    playhead = std::fmod(playhead, length);
                } else {
                    source->Stop();
                }
            }
            continue;
        }
        const glm::vec2 gains = Gains(*source, listener);
        const int rightChannel = clip.channels() > 1 ? 1 : 0;
        for (int i = 0; i < frames; ++i) {
            if (playhead >= length) {
                if (!source->loop) {
                    source->Stop();
                    break;
                }
                playhead = std::fmod(playhead, length);
            }
            out[i * kChannels] += SampleAt(clip, playhead, 0, source->loop) * gains.x;
            out[i * kChannels + 1] += SampleAt(clip, playhead, rightChannel, source->loop) * gains.y;
            playhead += step;
        }
    }
}

} // namespace engine
