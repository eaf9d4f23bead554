#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundFile;

// The encoded bytes of a streamed clip, shared by the clip and every stream playing it.
struct EncodedAudio {
    std::string bytes;
    // Frames decoded from the bytes so far, by every stream of them.
    int64_t decodedFrames = 0;
};

// One playback's decoder of a streamed clip: it decodes a chunk at a time (the file cut into
// kChunkFrames frames from its start) as the mix reads on, so a long clip is never decoded whole and a
// mix that only keeps time decodes nothing. Reading on keeps the frame before the new chunk, and the
// first frame is kept apart, so blending two neighbours never decodes a chunk twice, at a seam or at a
// loop's end.
class AudioStream {
public:
    static constexpr int kChunkFrames = 4096;

    // `frames` per channel, as the clip's header announced them; a null `file` plays silence.
    AudioStream(std::shared_ptr<EncodedAudio> encoded, std::unique_ptr<SoundFile> file, int frames,
                int channels);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // The interleaved samples of frame `index` (0 to frames − 1), valid until the next call; silence
    // where the file holds fewer frames than it announced.
    const float* Frame(int index);

private:
    // Makes the window run from `index`, or the frame before it when reading straight on, to the end of
    // its chunk.
    void Fill(int index);
    // Frame 0 on its own, so a loop's end blends into it without giving up the window.
    void ReadHead();
    // Decodes `frames` frames from frame `from` on, seeking only when the decoder is elsewhere; silence
    // for whatever the file cannot give.
    void Decode(int from, float* into, int frames);

    // Declared before the file, which reads from its bytes.
    std::shared_ptr<EncodedAudio> encoded_;
    std::unique_ptr<SoundFile> file_;
    int frames_;
    int channels_;
    // Decoded frames start_ to start_ + count_ − 1, interleaved: a chunk, or its rest, and the frame
    // kept from before it.
    std::vector<float> window_;
    int start_ = 0;
    int count_ = 0;
    // The frame the decoder reads next; −1 after a failed seek.
    int64_t position_ = 0;
    // Frame 0, once decoded; the window never holds it.
    std::vector<float> head_;
};

} // namespace engine
