#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sf_private_tag;

namespace engine {

// A libsndfile decoder reading encoded sound (WAV, Ogg Vorbis, FLAC, MP3) straight from bytes in
// memory. The bytes must outlive it.
class SoundFile {
    // Only Open makes one, so no caller holds a decoder that failed to open.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Null when libsndfile cannot read the bytes; `error` then says why.
    static std::unique_ptr<SoundFile> Open(std::string_view bytes, std::string& error);
    SoundFile(OpenKey, std::string_view bytes);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Frames per channel the header announces; some streams cannot say and announce a huge count.
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    bool seekable() const { return seekable_; }

    // Decodes up to `frames` interleaved frames into `out`; fewer at the end of the sound.
    int64_t Read(float* out, int64_t frames);
    // Moves the decoder to a frame; false when the sound cannot get there.
    bool Seek(int64_t frame);

private:
    struct Memory {
        std::string_view bytes;
        int64_t offset = 0;
    };

    // libsndfile keeps a pointer to this, so a SoundFile never moves.
    Memory memory_;
    sf_private_tag* sound_ = nullptr;
    int64_t frames_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    bool seekable_ = false;
};

} // namespace engine
