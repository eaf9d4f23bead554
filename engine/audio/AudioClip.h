#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioStream;
struct EncodedAudio;

// A sound at its own rate. A short clip (every sound effect) is decoded whole into interleaved float
// samples when it loads; a long one (the music) keeps its encoded bytes, and each source playing it
// decodes its own stream of them a chunk at a time.
class AudioClip : public Asset {
public:
    // Clips up to this long are decoded whole; longer ones are streamed.
    static constexpr float kDecodedWholeSeconds = 2;

    // A decoded clip of silence, to be given its samples through SetData.
    AudioClip(std::string name, int frames, int channels, int frequency);
    // A streamed clip of `frames` frames, as the encoded bytes announce them.
    AudioClip(std::string name, int frames, int channels, int frequency,
              std::shared_ptr<EncodedAudio> encoded);
    ~AudioClip() override;

    std::string name;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // The interleaved samples of a decoded clip; empty for a streamed one.
    const std::vector<float>& data() const { return data_; }
    // Interleaved samples, frames × channels of them, making the clip a decoded one; false after an
    // error line when the count is off.
    bool SetData(std::vector<float> interleaved);

    bool streamed() const { return encoded_ != nullptr; }
    // A decoder of a streamed clip for one playback; null for a decoded clip.
    std::unique_ptr<AudioStream> OpenStream() const;
    // Frames decoded from the file so far: all of a decoded clip at load, a streamed clip's chunks as
    // its streams read them.
    int64_t decodedFrames() const;

    // WAV, OGG Vorbis, FLAC, MP3 (whatever libsndfile reads); null and an error line when it cannot be read.
    static std::shared_ptr<AudioClip> Decode(const std::string& path, std::string_view bytes);

private:
    // Decode without its error line; `error` says why when it returns null.
    static std::shared_ptr<AudioClip> DecodeBytes(const std::string& path, std::string_view bytes,
                                                  std::string& error);

    int frames_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    std::shared_ptr<EncodedAudio> encoded_;
    int64_t decodedAtLoad_ = 0;
};

} // namespace engine
