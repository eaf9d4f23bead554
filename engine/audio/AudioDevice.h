#pragma once

namespace engine {

// Where the mix goes: a sound card, or nowhere.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;
    virtual int sampleRate() const = 0;
    // Whether mixed samples are heard; a silent device only needs the playheads kept in time.
    virtual bool audible() const = 0;
    // Frames to mix beyond this frame's share, so the device never runs dry.
    virtual int FramesShort() const = 0;
    // Interleaved stereo frames.
    virtual void Submit(const float* samples, int frames) = 0;
};

} // namespace engine
