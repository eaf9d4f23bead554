/*
 * Keeps a list of enabled listeners in the order they were enabled and offers the first as the
 * active one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

namespace {

std::vector<AudioListener*>& Registry() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

} // namespace

AudioListener::~AudioListener() {
    // Takes a listener destroyed while enabled off the list, which would otherwise keep a dangling
    // pointer.
    OnDisable();
}

void AudioListener::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void AudioListener::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

AudioListener* AudioListener::active() {
    return Registry().empty() ? nullptr : Registry().front();
}

} // namespace engine
