/*
 * Times how long music takes to start: decoding an encoded tune held in memory, attaching it to a
 * looping source, playing it and mixing the first 2048 frames. Two tunes go through the same timed
 * routine, one synthesised and encoded by libsndfile into a growing string, the other read from a
 * file. Each is prepared once per process and passed in as an argument, so that work ends before
 * the timed loop begins. One variant mixes without an output buffer.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kDeviceRate = 48000;
// What a sound device asks for when music starts: its queue filled from empty.
constexpr int kFirstPull = 2048;

// libsndfile writes the benchmark's own tune into memory through these.
struct MemoryOut {
    std::string bytes;
    sf_count_t offset = 0;
};

sf_count_t OutLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryOut*>(user)->bytes.size());
}

sf_count_t OutSeek(sf_count_t offset, int whence, void* user) {
    auto* out = static_cast<MemoryOut*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? out->offset : OutLength(user);
    // A seek may land past the end but not before the start: with 100 bytes, SEEK_END and -10 give
    // 90, while SEEK_SET and -10 give 0.
    out->offset = std::max<sf_count_t>(base + offset, 0);
    return out->offset;
}

sf_count_t OutRead(void* into, sf_count_t count, void* user) {
    auto* out = static_cast<MemoryOut*>(user);
    // A read near the end is cut short, and one from beyond the end returns 0 because the negative
    // remainder is clamped.
    sf_count_t available = std::clamp<sf_count_t>(OutLength(user) - out->offset, 0, count);
    std::memcpy(into, out->bytes.data() + out->offset, static_cast<size_t>(available));
    out->offset += available;
    return available;
}

sf_count_t OutWrite(const void* from, sf_count_t count, void* user) {
    auto* out = static_cast<MemoryOut*>(user);
    auto end = static_cast<size_t>(out->offset + count);
    // Grows only when the write passes the current end, so rewriting earlier bytes keeps what
    // follows. At offset 100, 50 bytes turn a size of 120 into 150.
    if (out->bytes.size() < end) {
        out->bytes.resize(end);
    }
    std::memcpy(out->bytes.data() + out->offset, from, static_cast<size_t>(count));
    out->offset += count;
    return count;
}

sf_count_t OutTell(void* user) {
    return static_cast<MemoryOut*>(user)->offset;
}

// A minute of stereo chords at 44.1 kHz as Ogg Vorbis: the size of a real battle tune.
const std::string& MinuteOfVorbis() {
    static const std::string bytes = [] {
        constexpr int kRate = 44100;
        constexpr int kSeconds = 60;
        MemoryOut out;
        // The callbacks are matched by position: length, seek, read, write, tell.
        SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &out);
        std::vector<float> second(static_cast<size_t>(kRate) * 2);
        for (int s = 0; s < kSeconds && sound; ++s) {
            for (int i = 0; i < kRate; ++i) {
                double t = s + static_cast<double>(i) / kRate;
                // The left tone steps through 220, 240, 260 and 280 Hz, one per second, against a
                // steady 330 Hz on the right. Whole-number frequencies finish their cycles within
                // each second, so the waves join without a jump.
                second[i * 2] = static_cast<float>(0.3 * std::sin(t * 2 * M_PI * (220 + 20 * (s % 4))));
                second[i * 2 + 1] = static_cast<float>(0.3 * std::sin(t * 2 * M_PI * 330));
            }
            // The count is in stereo frames, not floats: 44100 frames use all 88200 values.
            sf_writef_float(sound, second.data(), kRate);
        }
        // Closing writes out what the encoder still holds, so the bytes may be taken only
        // afterwards.
        if (sound) {
            sf_close(sound);
        }
        return out.bytes;
    }();
    return bytes;
}

// The shipped home tune, read from the source tree.
const std::string& ShippedTune() {
    static const std::string bytes = [] {
        // A file that cannot be opened leaves the result empty rather than throwing.
        std::ifstream file(std::string(VUROVIR_SOURCE_DIR) + "/content/Assets/ABData/Music/battle_1.mp3",
                           std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    return bytes;
}

// Starting music as the game does: load the clip, give it to a source, play, and serve the device's
// first pull (into a buffer, or with a null device only moving the playhead).
void StartMusic(benchmark::State& state, const std::string& bytes, bool audible) {
    Runtime::Reset();
    auto* source = GameObject::Create("MusicAudioSource")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    // The pull is counted in frames, so the buffer holds one float per channel for each; 2048
    // frames at 48000 Hz last about 43 ms.
    std::vector<float> out(static_cast<size_t>(kFirstPull) * AudioMixer::kChannels);
    AudioSource* const sources[] = {source};
    for (auto _ : state) {
        std::shared_ptr<AudioClip> clip = AudioClip::Decode("Assets/ABData/Music/bench.ogg", bytes);
        source->SetClip(clip);
        source->Play();
        // Clears the previous pass's samples. It is timed in the headless case too, so both
        // variants carry the same cost.
        std::fill(out.begin(), out.end(), 0.0f);
        AudioMixer::Mix(sources, ListenerPose{}, kDeviceRate, kFirstPull, audible ? out.data() : nullptr);
        benchmark::DoNotOptimize(out.data());
        // Detaches the clip so the next pass starts with none on the source.
        source->SetClip(nullptr);
    }
    Runtime::Reset();
}

void BM_StartMusicMinuteOfVorbis(benchmark::State& state) {
    StartMusic(state, MinuteOfVorbis(), true);
}
BENCHMARK(BM_StartMusicMinuteOfVorbis)->Unit(benchmark::kMillisecond);

void BM_StartMusicMinuteOfVorbisHeadless(benchmark::State& state) {
    StartMusic(state, MinuteOfVorbis(), false);
}
BENCHMARK(BM_StartMusicMinuteOfVorbisHeadless)->Unit(benchmark::kMillisecond);

void BM_StartMusicShippedTune(benchmark::State& state) {
    StartMusic(state, ShippedTune(), true);
}
BENCHMARK(BM_StartMusicShippedTune)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
