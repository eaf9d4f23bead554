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
    // The longest sound the game plays, ten minutes at the highest rate in use, and the most
    // channels (7.1 surround). A header asking for more is damaged: its sound is never allocated.
    static constexpr int64_t kMaxFrames = int64_t{10 * 60} * 192000;
    static constexpr int kMaxChannels = 8;

    // Null when libsndfile cannot read the bytes or their header asks for more than the limits above;
    // `error` then says why.
    static std::unique_ptr<SoundFile> Open(std::string_view bytes, std::string& error);
    SoundFile(OpenKey, std::string_view bytes);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Frames per channel the header announces, at most kMaxFrames when lengthKnown().
    int64_t frames() const { return frames_; }
    // False for a stream that cannot say how long it is; frames() is then meaningless.
    bool lengthKnown() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    bool seekable() const { return seekable_; }

    // Decodes up to `frames` interleaved frames into `out`; fewer at the end of the sound.
    int64_t Read(float* out, int64_t frames);
    // Why the decoder last failed, or empty when it did not.
    std::string error() const;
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
