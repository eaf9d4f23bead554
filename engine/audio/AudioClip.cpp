#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioStream.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

// Every frame of the file, a chunk at a time, so memory follows what the file holds rather than what
// its header claims: up to the announced count, or to the end of a stream that cannot say. Nothing,
// with `error` set, when the decoder fails or the sound runs on past the longest one the game plays.
std::optional<std::vector<float>> DecodeWhole(SoundFile& file, std::string& error) {
    const auto channels = static_cast<size_t>(file.channels());
    const int64_t limit = file.lengthKnown() ? file.frames() : SoundFile::kMaxFrames;
    std::vector<float> samples;
    int64_t total = 0;
    while (total < limit) {
        const int64_t wanted = std::min<int64_t>(AudioStream::kChunkFrames, limit - total);
        samples.resize(static_cast<size_t>(total + wanted) * channels);
        const int64_t read = file.Read(samples.data() + static_cast<size_t>(total) * channels, wanted);
        total += read;
        if (read < wanted) {
            break;
        }
    }
    samples.resize(static_cast<size_t>(total) * channels);
    samples.shrink_to_fit();
    error = file.error();
    if (error.empty() && !file.lengthKnown() && total == limit) {
        std::vector<float> next(channels);
        if (file.Read(next.data(), 1) > 0) {
            error = "it decodes to more than the " + std::to_string(limit) + " frames a sound may hold";
        }
    }
    if (!error.empty()) {
        return std::nullopt;
    }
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
    std::shared_ptr<AudioClip> clip;
    try {
        clip = DecodeBytes(path, bytes, error);
    } catch (const std::exception& exception) {
        // Most likely memory for the samples; whatever it is, the game plays on without this sound.
        error = exception.what();
    }
    if (!clip) {
        Log::Error("AudioClip " + path + " cannot be decoded: " + error);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeBytes(const std::string& path, std::string_view bytes,
                                                  std::string& error) {
    std::unique_ptr<SoundFile> file = SoundFile::Open(bytes, error);
    if (!file) {
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    const bool longClip = file->frames() > static_cast<int64_t>(kDecodedWholeSeconds * file->frequency());
    if (file->lengthKnown() && longClip && file->seekable()) {
        // The bytes handed in belong to a bundle or a read buffer that may go first.
        auto encoded = std::make_shared<EncodedAudio>();
        encoded->bytes.assign(bytes);
        return std::make_shared<AudioClip>(name, static_cast<int>(file->frames()), file->channels(),
                                           file->frequency(), std::move(encoded));
    }
    std::optional<std::vector<float>> samples = DecodeWhole(*file, error);
    if (!samples) {
        return nullptr;
    }
    const auto frames = static_cast<int>(samples->size() / static_cast<size_t>(file->channels()));
    auto clip = std::make_shared<AudioClip>(name, frames, file->channels(), file->frequency());
    clip->SetData(std::move(*samples));
    clip->decodedAtLoad_ = frames;
    return clip;
}

} // namespace engine
