/*
 * Plays one clip on a component's transform and keeps a list of the enabled players. Awake loads
 * the clip, OnEnable joins the list and may start playback, and Step moves the time on and applies
 * the pose.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation)

namespace {

std::vector<Animation*>& Registry() {
    static std::vector<Animation*> animations;
    return animations;
}

} // namespace

// Covers a player destroyed without OnDisable, which would otherwise leave a dangling pointer in
// the list.
Animation::~Animation() {
    if (registered_) {
        std::erase(Registry(), this);
    }
}

const std::vector<Animation*>& Animation::all() {
    return Registry();
}

void Animation::Play() {
    if (clip_) {
        playing_ = true;
        time_ = 0;
    }
}

void Animation::Stop() {
    playing_ = false;
}

void Animation::Step(float seconds) {
    if (!playing_ || !clip_) {
        return;
    }
    time_ += seconds;
    pose_.Add(*clip_, *transform(), time_, 1.0f);
    pose_.Apply();
    // Tested after the pose is applied, so the step that reaches the end is still shown.
    if (!clip_->loop && time_ >= clip_->length) {
        playing_ = false;
    }
}

void Animation::Fields(FieldVisitor& v) {
    v("clip", clipPath_);
    v("playAutomatically", playAutomatically);
}

void Animation::Awake() {
    // A clip given through SetClip before Awake is kept.
    if (!clip_ && !clipPath_.empty()) {
        clip_ = Assets::Load<AnimationClip>(clipPath_.path);
    }
}

void Animation::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    if (playAutomatically) {
        Play();
    }
}

void Animation::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

} // namespace engine
