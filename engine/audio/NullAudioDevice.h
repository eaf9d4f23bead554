#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays silence: sources still start, advance and end on time.
class NullAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    int sampleRate() const override { return 48000; }
    bool audible() const override { return false; }
    int FramesShort() const override { return 0; }
    void Submit(const float*, int) override {}
};

} // namespace engine
