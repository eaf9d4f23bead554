#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <string>

namespace engine {

namespace {

// About 43 ms at 48 kHz: enough queued to ride out a slow frame, little enough not to lag.
constexpr int kQueuedFramesWanted = 2048;
// A backlog beyond this (after a stall) is dropped rather than played late.
constexpr int kQueuedFramesMax = 12000;

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silence");
        return nullptr;
    }
    // A machine without a sound card lists no device. Opening the default one there fails all the same,
    // after the sound library has printed a screenful of its own errors, so the empty list is the
    // answer. A driver that cannot list its devices answers -1 and is tried.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Info(std::string("Audio: no sound device (driver ") + SDL_GetCurrentAudioDriver() +
                  " lists none); playing silence");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silence");
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, got.freq));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
}

int SdlAudioDevice::FramesShort() const {
    auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * AudioMixer::kChannels));
    return queued < kQueuedFramesWanted ? kQueuedFramesWanted - queued : 0;
}

void SdlAudioDevice::Submit(const float* samples, int frames) {
    if (SDL_GetQueuedAudioSize(device_) / (sizeof(float) * AudioMixer::kChannels) > kQueuedFramesMax) {
        SDL_ClearQueuedAudio(device_);
    }
    SDL_QueueAudio(device_, samples, static_cast<uint32_t>(frames * sizeof(float) * AudioMixer::kChannels));
}

} // namespace engine
