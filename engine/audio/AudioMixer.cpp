/*
 * Turns playing sources into stereo samples by stepping a fractional playhead through each clip
 * and adding the result to the caller's buffer. Mix takes one source at a time: Gains fixes its
 * left and right factors for the whole call, then FrameOf fetches the two clip frames around each
 * output position. Since samples are added, the buffer must hold zeros or an earlier mix on entry,
 * and the sum may leave the -1 to 1 range. The playhead lives in the source, so each call goes on
 * where the last one ended.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const float* AudioMixer::FrameOf(AudioSource& source, int frame) {
    const AudioClip& clip = *source.clip_;
    if (!clip.streamed()) {
        // Widened before multiplying so a long clip cannot overflow int; frame 1000 of a stereo
        // clip starts at float 2000.
        return clip.data().data() + static_cast<size_t>(frame) * clip.channels();
    }
    if (!source.stream_) {
        source.stream_ = clip.OpenStream();
    }
    return source.stream_->Frame(frame);
}

float AudioMixer::Attenuation(const AudioSource& source, float distance) {
    // The floor keeps the logarithmic division away from zero, and a maximum below the minimum is
    // raised to it.
    float minDistance = std::max(source.minDistance, 1e-4f);
    float maxDistance = std::max(source.maxDistance, minDistance);
    if (distance <= minDistance) {
        return 1;
    }
    if (source.rolloffMode == AudioRolloffMode::Logarithmic) {
        // With a minimum of 1 and a maximum of 500, distance 4 gives 0.25 and everything past 500
        // stays at 0.002.
        return minDistance / std::min(distance, maxDistance);
    }
    // Every mode but Logarithmic ends up here, Custom included. Equal distances return early,
    // before the division below would be by zero.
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
        // Slides from no attenuation to the full one: a factor of 0.25 at blend 0.5 gives 0.625.
        gain *= 1.0f + (Attenuation(source, distance) - 1.0f) * blend;
        // At the listener's own position there is no direction to normalise, so the sound stays
        // centred.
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
        const int clipFrames = clip.samples();
        const double length = clipFrames;
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz moves 0.5. A
        // negative pitch counts as 0 and holds the playhead still.
        const double step =
            std::max(source->pitch, 0.0f) * clip.frequency() / static_cast<double>(sampleRate);
        double& playhead = source->playhead_;
        if (!out) {
            playhead += step * frames;
            if (playhead >= length) {
                if (source->loop) {
                    // Keeps the overshoot, even over several laps: 2050 in a clip of 1000 frames
                    // becomes 50.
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
            // Tested before reading, so `first` is always a frame of the clip, even when SetTime
            // put the playhead right at the end.
            if (playhead >= length) {
                if (!source->loop) {
                    source->Stop();
                    break;
                }
                playhead = std::fmod(playhead, length);
            }
            // Blend the two frames either side of the playhead; past the last comes the first when
            // looping, else the last again.
            auto first = static_cast<int>(playhead);
            const int second = first + 1 < clipFrames ? first + 1 : source->loop ? 0 : clipFrames - 1;
            const float* a = FrameOf(*source, first);
            // Copied out before the second FrameOf call, which may refill the stream's window and
            // overwrite what `a` points to.
            const float left = a[0];
            const float right = a[rightChannel];
            const float* b = FrameOf(*source, second);
            auto t = static_cast<float>(playhead - first);
            out[i * kChannels] += (left + (b[0] - left) * t) * gains.x;
            out[i * kChannels + 1] += (right + (b[rightChannel] - right) * t) * gains.y;
            playhead += step;
        }
    }
}

} // namespace engine
