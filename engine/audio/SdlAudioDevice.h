#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace engine {

// SDL2's default output in queue mode: the main thread mixes each frame's share and queues it, so no
// mixing runs on another thread.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null (after a warning line) when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    const char* name() const override { return "SDL"; }
    int sampleRate() const override { return sampleRate_; }
    bool audible() const override { return true; }
    int FramesShort() const override;
    void Submit(const float* samples, int frames) override;

private:
    SdlAudioDevice(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

    uint32_t device_;
    int sampleRate_;
};

} // namespace engine
