/*
 * Serves single frames of an encoded sound from a decoded window that follows the reader. Frame
 * answers index 0 from its own buffer and the rest from the window, which Fill moves when the
 * index lies outside it. Both are filled by Decode, which tracks the decoder's position to avoid
 * needless seeks.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/SoundFile.h"

#include <algorithm>

namespace engine {

// The window has room for one frame beyond a chunk, the one Fill carries over.
AudioStream::AudioStream(std::shared_ptr<EncodedAudio> encoded, std::unique_ptr<SoundFile> file, int frames,
                         int channels)
    : encoded_(std::move(encoded)), file_(std::move(file)), frames_(std::max(frames, 1)),
      channels_(std::max(channels, 1)), window_(static_cast<size_t>(kChunkFrames + 1) * channels_, 0.0f) {}

AudioStream::~AudioStream() = default;

const float* AudioStream::Frame(int index) {
    index = std::clamp(index, 0, frames_ - 1);
    if (index == 0) {
        if (head_.empty()) {
            ReadHead();
        }
        return head_.data();
    }
    if (index < start_ || index >= start_ + count_) {
        Fill(index);
    }
    return window_.data() + static_cast<size_t>(index - start_) * channels_;
}

void AudioStream::Fill(int index) {
    const auto channels = static_cast<size_t>(channels_);
    // Reading straight on keeps the window's last frame: the next blend still needs it.
    const int keep = count_ > 0 && index == start_ + count_ ? 1 : 0;
    if (keep) {
        std::copy_n(window_.begin() + static_cast<ptrdiff_t>((count_ - 1) * channels), channels,
                    window_.begin());
    }
    // After frames 1 to 4095, asking for 4096 keeps 4095 in front and decodes 4096 more, which
    // fills the window exactly.
    start_ = index - keep;
    // To the end of the chunk holding `index`: a jump into a chunk's middle decodes only its rest.
    const int wanted = std::min(frames_, (index / kChunkFrames + 1) * kChunkFrames) - index;
    Decode(index, window_.data() + keep * channels, wanted);
    count_ = keep + wanted;
}

void AudioStream::ReadHead() {
    head_.resize(static_cast<size_t>(channels_));
    // This leaves the decoder at frame 1, so playback from the start reads on without a seek.
    Decode(0, head_.data(), 1);
}

void AudioStream::Decode(int from, float* into, int frames) {
    int64_t read = 0;
    if (file_ && (position_ == from || file_->Seek(from))) {
        read = file_->Read(into, frames);
        // Counts the frames really read, so after a short read the next request further on seeks
        // again.
        position_ = from + read;
    } else {
        position_ = -1;
    }
    std::fill(into + read * channels_, into + static_cast<int64_t>(frames) * channels_, 0.0f);
    encoded_->decodedFrames += read;
}

} // namespace engine
