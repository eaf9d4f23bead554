#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sndfile.h>

namespace engine {

namespace {

// libsndfile reads through these callbacks straight from the asset's bytes.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t offset = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->offset : Length(user);
    file->offset = std::clamp<sf_count_t>(base + offset, 0, Length(user));
    return file->offset;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t available = std::min(count, Length(user) - file->offset);
    std::memcpy(out, file->bytes.data() + file->offset, static_cast<size_t>(available));
    file->offset += available;
    return available;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->offset;
}

} // namespace

AudioClip::AudioClip(std::string clipName, int frames, int channels, int frequency)
    : name(std::move(clipName)), frames_(std::max(frames, 0)), channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)), data_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

bool AudioClip::SetData(std::vector<float> interleaved) {
    if (interleaved.size() != data_.size()) {
        Log::Error("AudioClip " + name + ": " + std::to_string(interleaved.size()) + " samples for " +
                   std::to_string(data_.size()));
        return false;
    }
    data_ = std::move(interleaved);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& path, std::string_view bytes) {
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        Log::Error("AudioClip " + path + " cannot be decoded: " + sf_strerror(nullptr));
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    std::string name = std::filesystem::path(path).stem().string();
    auto clip = std::make_shared<AudioClip>(name, static_cast<int>(read), info.channels, info.samplerate);
    clip->SetData(std::move(samples));
    return clip;
}

} // namespace engine
