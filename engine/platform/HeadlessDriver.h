#pragma once

#include <cstdint>

namespace engine {

// Advances a fixed simulated frame as fast as the machine allows, so a run is deterministic and
// faster than real time. Real time advances with the simulated frames.
class HeadlessDriver {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessDriver(float frameSeconds = kDefaultFrameSeconds) : frameSeconds_(frameSeconds) {}

    // Runs until quit is requested or, when maxFrames is not negative, that many frames have run.
    // Returns the frames run. When the run ends on a quit request, the behaviours hear of the quit.
    int64_t Run(int64_t maxFrames);

private:
    float frameSeconds_;
};

} // namespace engine
