#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples at the clip's own rate.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, int frames, int channels, int frequency);

    std::string name;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // Interleaved samples, frames × channels of them; false after an error line when the count is off.
    bool SetData(std::vector<float> interleaved);

    // WAV, OGG Vorbis, FLAC (whatever libsndfile reads); null and an error line when it cannot be read.
    static std::shared_ptr<AudioClip> Decode(const std::string& path, std::string_view bytes);

private:
    int frames_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

} // namespace engine
