#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Where positional sounds are heard from: the first listener switched on, else the world origin.
class AudioListener : public Behaviour {
public:
    ~AudioListener() override;

    // The master volume of everything heard.
    static inline float volume = 1;

    void OnEnable() override;
    void OnDisable() override;

    static AudioListener* active();

private:
    bool registered_ = false;
};

} // namespace engine
