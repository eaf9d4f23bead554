#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/scene/System.h"

#include <memory>
#include <vector>

namespace engine {

// Mixes the enabled sources once a frame, for the real time the frame took, into the device.
class AudioSystem final : public System {
public:
    static AudioSystem& Get();

    // The silent device until the platform sets a real one.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    void OnLateFrame() override;

private:
    AudioSystem();

    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
    // Sample frames owed from earlier frames' fractions.
    double pendingFrames_ = 0;
};

} // namespace engine
