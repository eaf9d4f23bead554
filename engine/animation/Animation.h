/*
 * Declares a component that plays a single animation clip, together with a static list through
 * which the enabled players can be reached and stepped.
 */
#pragma once

#include "engine/animation/AnimationPose.h"
#include "engine/scene/Behaviour.h"
#include "engine/serial/AssetPath.h"

#include <memory>
#include <vector>

namespace engine {

class AnimationClip;

// The legacy player: one clip, played from the start by Play, stepped after LateUpdate.
class Animation : public Behaviour {
public:
    ~Animation() override;

    bool playAutomatically = true;

    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    // Leaves the time and the playing state alone; call Play to start the new clip from 0.
    void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since Play.
    float time() const { return time_; }

    void Step(float seconds);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Animation*>& all();

private:
    AssetPath clipPath_;
    std::shared_ptr<AnimationClip> clip_;
    AnimationPose pose_;
    float time_ = 0;
    bool playing_ = false;
    // True while this player is in the list, so it is added once and removed once.
    bool registered_ = false;
};

} // namespace engine
