#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioStream.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace engine {

namespace {

constexpr int64_t kMaxFrames = std::numeric_limits<int>::max();

// Every frame of the file: as many as the header announces, or chunk by chunk to the end when it
// cannot say.
std::vector<float> DecodeWhole(SoundFile& file) {
    const auto channels = static_cast<size_t>(file.channels());
    const bool announced = file.frames() >= 0 && file.frames() <= kMaxFrames;
    const int64_t step = announced ? file.frames() : AudioStream::kChunkFrames;
    std::vector<float> samples;
    int64_t total = 0;
    while (total < kMaxFrames) {
        const int64_t wanted = std::min(step, kMaxFrames - total);
        samples.resize(static_cast<size_t>(total + wanted) * channels);
        const int64_t read = file.Read(samples.data() + static_cast<size_t>(total) * channels, wanted);
        total += read;
        if (announced || read < wanted) {
            break;
        }
    }
    samples.resize(static_cast<size_t>(total) * channels);
    return samples;
}

} // namespace

AudioClip::AudioClip(std::string clipName, int frames, int channels, int frequency)
    : name(std::move(clipName)), frames_(std::max(frames, 0)), channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)), data_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

AudioClip::AudioClip(std::string clipName, int frames, int channels, int frequency,
                     std::shared_ptr<EncodedAudio> encoded)
    : name(std::move(clipName)), frames_(std::max(frames, 0)), channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)), encoded_(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

bool AudioClip::SetData(std::vector<float> interleaved) {
    const size_t wanted = static_cast<size_t>(frames_) * channels_;
    if (interleaved.size() != wanted) {
        Log::Error("AudioClip " + name + ": " + std::to_string(interleaved.size()) + " samples for " +
                   std::to_string(wanted));
        return false;
    }
    data_ = std::move(interleaved);
    encoded_.reset();
    return true;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    if (!encoded_) {
        return nullptr;
    }
    std::string error;
    std::unique_ptr<SoundFile> file = SoundFile::Open(encoded_->bytes, error);
    if (!file) {
        Log::Error("AudioClip " + name + " cannot be streamed: " + error + "; playing silence");
    }
    return std::make_unique<AudioStream>(encoded_, std::move(file), frames_, channels_);
}

int64_t AudioClip::decodedFrames() const {
    return decodedAtLoad_ + (encoded_ ? encoded_->decodedFrames : 0);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& path, std::string_view bytes) {
    std::string error;
    std::unique_ptr<SoundFile> file = SoundFile::Open(bytes, error);
    if (!file) {
        Log::Error("AudioClip " + path + " cannot be decoded: " + error);
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    const bool longClip = file->frames() > static_cast<int64_t>(kDecodedWholeSeconds * file->frequency());
    if (longClip && file->frames() <= kMaxFrames && file->seekable()) {
        // The bytes handed in belong to a bundle or a read buffer that may go first.
        auto encoded = std::make_shared<EncodedAudio>();
        encoded->bytes.assign(bytes);
        return std::make_shared<AudioClip>(name, static_cast<int>(file->frames()), file->channels(),
                                           file->frequency(), std::move(encoded));
    }
    std::vector<float> samples = DecodeWhole(*file);
    const auto frames = static_cast<int>(samples.size() / static_cast<size_t>(file->channels()));
    auto clip = std::make_shared<AudioClip>(name, frames, file->channels(), file->frequency());
    clip->SetData(std::move(samples));
    clip->decodedAtLoad_ = frames;
    return clip;
}

} // namespace engine
