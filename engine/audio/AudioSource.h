#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/serial/AssetPath.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioStream;

// How a positional sound fades with distance from the listener.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Plays a clip into the mix. Playback runs in real time (the game's time scale does not slow it;
// pitch does), and runs the same with or without a sound device.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    // Playback speed: 2 plays twice as fast and an octave up.
    float pitch = 1;
    // 0 plays flat, 1 fully positional.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    // From the start, or on from where a pause left it.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    // The playhead in clip sample frames, fractional under pitch.
    double playhead() const { return playhead_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled sources.
    static const std::vector<AudioSource*>& all();

private:
    friend class AudioMixer;

    AssetPath clipPath_;
    std::shared_ptr<AudioClip> clip_;
    // This source's decoder of a streamed clip, opened when the clip is first heard.
    std::unique_ptr<AudioStream> stream_;
    double playhead_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

} // namespace engine
