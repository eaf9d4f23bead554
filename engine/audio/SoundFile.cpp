#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>
#include <string>

// libsndfile (1.2) loses the Vorbis setup it allocates when an Ogg stream's headers turn out to be
// damaged: sf_open_virtual then returns no handle, so there is nothing of ours to close, and every such
// file leaves one allocation of libvorbis's behind. LeakSanitizer, in the builds that have it, passes
// over exactly the allocations vorbis_info_init makes; a decoder we fail to close still shows, through
// libsndfile's own allocations for it.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

namespace engine {

SoundFile::SoundFile(OpenKey, std::string_view bytes) : memory_{bytes} {
    // libsndfile reads through these callbacks; `user` is this file's Memory.
    using M = Memory;
    SF_VIRTUAL_IO io{
        [](void* user) { return static_cast<sf_count_t>(static_cast<M*>(user)->bytes.size()); },
        [](sf_count_t offset, int whence, void* user) {
            M& memory = *static_cast<M*>(user);
            auto length = static_cast<sf_count_t>(memory.bytes.size());
            sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.offset : length;
            memory.offset = std::clamp<sf_count_t>(base + offset, 0, length);
            return static_cast<sf_count_t>(memory.offset);
        },
        [](void* out, sf_count_t count, void* user) {
            M& memory = *static_cast<M*>(user);
            sf_count_t available =
                std::min<sf_count_t>(count, static_cast<sf_count_t>(memory.bytes.size()) - memory.offset);
            std::memcpy(out, memory.bytes.data() + memory.offset, static_cast<size_t>(available));
            memory.offset += available;
            return available;
        },
        [](const void*, sf_count_t, void*) { return sf_count_t{0}; },
        [](void* user) { return static_cast<sf_count_t>(static_cast<M*>(user)->offset); },
    };
    SF_INFO info{};
    sound_ = sf_open_virtual(&io, SFM_READ, &info, &memory_);
    frames_ = info.frames;
    channels_ = info.channels;
    frequency_ = info.samplerate;
    seekable_ = info.seekable != 0;
}

SoundFile::~SoundFile() {
    if (sound_) {
        sf_close(sound_);
    }
}

namespace {

// What makes a header that libsndfile read unusable, or empty when nothing does.
std::string HeaderProblem(const SoundFile& file) {
    if (file.channels() <= 0 || file.frequency() <= 0) {
        return "its header announces no channels or no rate";
    }
    if (file.channels() > SoundFile::kMaxChannels) {
        return "its header announces " + std::to_string(file.channels()) + " channels, more than the " +
               std::to_string(SoundFile::kMaxChannels) + " a sound may have";
    }
    if (file.lengthKnown() && (file.frames() < 0 || file.frames() > SoundFile::kMaxFrames)) {
        return "its header announces " + std::to_string(file.frames()) + " frames, more than the " +
               std::to_string(SoundFile::kMaxFrames) + " a sound may hold";
    }
    return {};
}

} // namespace

std::unique_ptr<SoundFile> SoundFile::Open(std::string_view bytes, std::string& error) {
    auto file = std::make_unique<SoundFile>(OpenKey{}, bytes);
    if (!file->sound_) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    error = HeaderProblem(*file);
    if (!error.empty()) {
        return nullptr;
    }
    return file;
}

bool SoundFile::lengthKnown() const {
    // libsndfile's count for a stream it cannot measure.
    return frames_ != SF_COUNT_MAX;
}

int64_t SoundFile::Read(float* out, int64_t frames) {
    return frames > 0 ? sf_readf_float(sound_, out, frames) : 0;
}

std::string SoundFile::error() const {
    return sf_error(sound_) == SF_ERR_NO_ERROR ? std::string() : std::string(sf_strerror(sound_));
}

bool SoundFile::Seek(int64_t frame) {
    return sf_seek(sound_, frame, SEEK_SET) == frame;
}

} // namespace engine
