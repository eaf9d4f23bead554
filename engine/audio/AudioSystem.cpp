/*
 * Drives the mix once per frame: turns elapsed real time into a number of sample frames, has the
 * mixer produce them and hands them to the device. An inaudible device gets no samples, yet the
 * playheads still move.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {}

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The fraction was counted at the old device's sample rate.
    pendingFrames_ = 0;
}

void AudioSystem::OnLateFrame() {
    pendingFrames_ += Time::unscaledDeltaTime() * device_->sampleRate();
    auto frames = static_cast<int>(pendingFrames_);
    // At 48000 Hz a frame of 1/144 s is worth 333.33 sample frames: 333 are mixed now and the 0.33
    // is carried over.
    pendingFrames_ -= frames;
    frames += device_->FramesShort();
    if (frames <= 0) {
        return;
    }
    ListenerPose listener;
    if (AudioListener* active = AudioListener::active()) {
        listener.position = active->transform()->position();
        listener.right = active->transform()->right();
    }
    const std::vector<AudioSource*>& sources = AudioSource::all();
    if (!device_->audible()) {
        AudioMixer::Mix(sources, listener, device_->sampleRate(), frames, nullptr);
        return;
    }
    // Zeroed each time because Mix adds to what is there.
    buffer_.assign(static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
    AudioMixer::Mix(sources, listener, device_->sampleRate(), frames, buffer_.data());
    // Several loud sources can add up to more than full scale.
    for (float& sample : buffer_) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    device_->Submit(buffer_.data(), frames);
}

} // namespace engine
