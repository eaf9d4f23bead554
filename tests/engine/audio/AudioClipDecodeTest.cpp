/*
 * Checks that decoding a sound trusts the data it finds and not the length its header claims.
 * Helpers build the inputs in memory: a FLAC header with no audio behind it, and real Ogg Vorbis
 * noise whose last page is rewritten to announce another length under a correct checksum. The
 * parameterized test expects such files to fail with exactly one error line. The remaining tests
 * keep the other side in place: a short clip with no frames loads as empty, and the unmodified
 * noise still streams.
 */
#include "WavFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/AtomicFile.h"
#include "tests/engine/core/LogCapture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace engine;

namespace {

// The 42 bytes of a FLAC file that is only its stream header: it announces `frames` frames and holds
// none.
std::string FlacHeader(uint64_t frames, int channels, int rate) {
    // Packs four fields into 64 bits: 20 for the rate, 3 for the channels less one, 5 for the
    // sample width less one (15 means 16 bits) and 36 for the frame count. A larger value would
    // spill into its neighbour; 1200000000 frames and a rate of 655350 both fit.
    const uint64_t bits = (static_cast<uint64_t>(rate) << 44) | (static_cast<uint64_t>(channels - 1) << 41) |
                          (uint64_t{15} << 36) | frames;
    std::string file = "fLaC";
    file += {'\x80', '\0', '\0', '\x22', '\x10', '\0', '\x10', '\0', '\0', '\0', '\0', '\0', '\0', '\0'};
    // The fields are stored with the highest byte first, whatever the byte order of the machine.
    for (int shift = 56; shift >= 0; shift -= 8) {
        file += static_cast<char>((bits >> shift) & 0xFF);
    }
    // The sum is 4 + 14 + 8 + 16 = 42 bytes, and no audio frame follows.
    return file + std::string(16, '\0');
}

// Bytes libsndfile writes into memory.
struct MemoryFile {
    std::string bytes;
    sf_count_t offset = 0;
};

// Ten seconds of Ogg Vorbis noise, long enough to span several pages.
std::string OggNoise() {
    // The callbacks stand in the order the struct declares them: length, seek, read, write, tell.
    // They capture nothing, as plain function pointers require, and reach the file through the
    // user pointer.
    SF_VIRTUAL_IO io{
        [](void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); },
        [](sf_count_t offset, int whence, void* user) {
            auto& file = *static_cast<MemoryFile*>(user);
            sf_count_t base = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? file.offset
                                                   : static_cast<sf_count_t>(file.bytes.size());
            return file.offset = base + offset;
        },
        [](void* out, sf_count_t count, void* user) {
            auto& file = *static_cast<MemoryFile*>(user);
            sf_count_t available =
                std::clamp<sf_count_t>(static_cast<sf_count_t>(file.bytes.size()) - file.offset, 0, count);
            std::memcpy(out, file.bytes.data() + file.offset, static_cast<size_t>(available));
            file.offset += available;
            return available;
        },
        [](const void* in, sf_count_t count, void* user) {
            auto& file = *static_cast<MemoryFile*>(user);
            const auto end = static_cast<size_t>(file.offset + count);
            // Grows the file but never shrinks it, so a write after seeking back leaves the bytes
            // behind it in place.
            file.bytes.resize(std::max(file.bytes.size(), end));
            std::memcpy(file.bytes.data() + file.offset, in, static_cast<size_t>(count));
            file.offset += count;
            return count;
        },
        [](void* user) { return static_cast<MemoryFile*>(user)->offset; },
    };
    MemoryFile memory;
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    std::vector<float> samples(80000);
    uint32_t state = 12345;
    for (float& sample : samples) {
        // Unsigned overflow wraps, so the sequence is the same everywhere. The top 24 bits fit a
        // float exactly and give samples from -0.5 up to just below 0.5.
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing writes out what the encoder still holds, so the bytes are complete only after this.
    sf_close(sound);
    return memory.bytes;
}

// The page checksum of Ogg: CRC-32 with polynomial 0x04C11DB7, not reflected, starting from zero.
uint32_t OggChecksum(std::string_view page) {
    uint32_t crc = 0;
    for (char byte : page) {
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// The noise with the position on its last page, which gives the stream's length, set to `frames`.
std::string OggAnnouncing(uint64_t frames) {
    std::string file = OggNoise();
    // Each page starts with this mark, so the last match is the final page.
    const size_t page = file.rfind("OggS");
    auto segments = static_cast<size_t>(static_cast<unsigned char>(file[page + 26]));
    // A page is a 27-byte header, a table of segment lengths and the segments themselves. The
    // checksum covers all of it, so the lengths are added up.
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) {
        length += static_cast<unsigned char>(file[page + 27 + i]);
    }
    for (int i = 0; i < 8; ++i) {
        file[page + 6 + i] = static_cast<char>((frames >> (8 * i)) & 0xFF);
    }
    // The checksum is defined over the page with its own four bytes at zero, so they are cleared
    // after the position is changed and before the sum is taken. A stale sum would get the page
    // rejected as corrupt, and the announced length would go untested.
    std::fill_n(file.begin() + static_cast<ptrdiff_t>(page + 22), 4, '\0');
    const uint32_t crc = OggChecksum(std::string_view(file).substr(page, length));
    for (int i = 0; i < 4; ++i) {
        file[page + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    return file;
}

// A damaged sound the fuzzer found, kept with its harness.
std::string Regression(const std::string& name) {
    // value() throws when the file cannot be read, so a missing sample cannot pass as an empty
    // sound.
    return ReadWholeFile(std::filesystem::path(VUROVIR_SOURCE_DIR) / "fuzz/sound/regressions" / name).value();
}

struct BadHeaderCase {
    const char* name;
    std::string bytes;
};

// Makes a failure print the case's name instead of its raw bytes.
void PrintTo(const BadHeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class BadSoundHeaderTest : public ::testing::TestWithParam<BadHeaderCase> {};

TEST_P(BadSoundHeaderTest, IsAFailedLoadWithOneErrorLineNamingTheAsset) {
    LogCapture log;
    const std::string path = "Assets/ABData/Music/damaged.ogg";
    EXPECT_FALSE(AudioClip::Decode(path, GetParam().bytes));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("error: AudioClip " + path)) << log.lines[0];
}

// At 8000 Hz, 1200000000 frames are 150000 seconds, a little over 41 hours. The WAV is well
// formed, with 32 samples making two frames, and differs only in its 16 channels.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadSoundHeaderTest,
    ::testing::Values(BadHeaderCase{"FortyTwoBytesAnnouncingFortyHours", FlacHeader(1200000000, 2, 8000)},
                      BadHeaderCase{"OggWhoseLastPageIsFarPastItsEnd", OggAnnouncing(1200000000)},
                      BadHeaderCase{"SixteenChannels", WavFile(std::vector<int16_t>(32, 0), 16, 8000)},
                      BadHeaderCase{"NoiseWithoutAHeader", std::string(1000, '\x5a')},
                      BadHeaderCase{"VorbisHeadersCutShort", Regression("vorbis-header-leak.ogg")}),
    [](const ::testing::TestParamInfo<BadHeaderCase>& info) { return std::string(info.param.name); });

TEST(AudioClipDecodeTest, AShortClipHoldsWhatItDecodesNotWhatItsHeaderAnnounces) {
    // A million frames at 655 kHz is short enough to be decoded whole, and the file holds none of them.
    auto clip = AudioClip::Decode("Assets/ABData/Audios/empty.flac", FlacHeader(1000000, 2, 655350));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->streamed());
    EXPECT_EQ(clip->samples(), 0);
    // The header announces two million samples; the bound of one stereo chunk shows that no room
    // was reserved for them.
    EXPECT_LE(clip->data().capacity(), static_cast<size_t>(AudioStream::kChunkFrames) * 2);
}

TEST(AudioClipDecodeTest, TheUndamagedOggStillStreamsAtItsLength) {
    auto clip = AudioClip::Decode("Assets/ABData/Music/noise.ogg", OggNoise());
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    // 80000 frames at 8000 Hz are the ten seconds that were encoded.
    EXPECT_EQ(clip->samples(), 80000);
}

} // namespace
