/*
 * Holds the playback state of one sound, which the mixer reads and moves on, and keeps the shared
 * list of enabled sources. Enabling adds a source to the list; disabling or destroying it takes it
 * off. OnEnable starts only a clip that is already there, so Awake has to load it first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

namespace {

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

} // namespace

// Out of line, where the stream's type is complete.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Covers a source destroyed while still enabled, which would leave a dangling pointer in the
    // list.
    if (registered_) {
        std::erase(Registry(), this);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    // The stream decodes the old clip, so it goes with it. The playing flag stays: a playing
    // source carries on with the new clip from its start.
    stream_.reset();
    playhead_ = 0;
}

void AudioSource::Play() {
    if (!paused_) {
        playhead_ = 0;
    }
    playing_ = clip_ != nullptr;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    playhead_ = 0;
}

void AudioSource::Pause() {
    // A stopped source ignores the pause, so a later Play still starts from the beginning.
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(playhead_ / clip_->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (clip_) {
        // The end itself is allowed: 2 seconds into a one-second clip at 48000 Hz lands on 48000,
        // where the next mix wraps or stops it.
        playhead_ = std::clamp<double>(seconds * clip_->frequency(), 0.0, clip_->samples());
    }
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clipPath_);
    v("playOnAwake", playOnAwake);
    v("loop", loop);
    v("mute", mute);
    v("volume", volume);
    v("pitch", pitch);
    v("spatialBlend", spatialBlend);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloffMode", rolloffMode);
}

void AudioSource::Awake() {
    // A clip set from code before this point wins over the serialized path.
    if (!clip_ && !clipPath_.empty()) {
        SetClip(Assets::Load<AudioClip>(clipPath_.path));
    }
}

void AudioSource::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

const std::vector<AudioSource*>& AudioSource::all() {
    return Registry();
}

} // namespace engine
