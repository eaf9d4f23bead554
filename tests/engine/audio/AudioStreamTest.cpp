/*
 * Holds streamed playback to the sound of the same samples decoded in advance. The fixture builds
 * one noise tune twice, as a WAV that is long enough to stream and as a clip filled by hand. Tests
 * drive a source on each through identical steps, mix them separately and demand equal buffers,
 * across loops, pitches, seeks and restarts. The decoded frame count shows that the streamed clip
 * does its work while playing and not while loading.
 */
#include "WavFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Three seconds are enough for a clip to be streamed, while the one-second effect below is decoded
// whole. The mixer also runs at this rate, so no resampling is added to the pitch.
constexpr int kRate = 8000;
constexpr int kSeconds = 3;
constexpr int kFrames = kRate * kSeconds;

// Stereo samples of a seeded generator, so a frame read from the wrong place cannot go unseen.
std::vector<int16_t> Noise(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    uint32_t state = 12345;
    for (int16_t& sample : samples) {
        state = state * 1664525u + 1013904223u;
        // The upper bits are taken because the low bits of such a generator repeat after short
        // periods.
        sample = static_cast<int16_t>(state >> 16);
    }
    return samples;
}

// The same tune as a streamed clip and as a clip decoded whole by hand.
class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        std::vector<int16_t> samples = Noise(kFrames);
        streamed = AudioClip::Decode("Assets/ABData/Music/noise.wav", WavFile(samples, 2, kRate));
        decoded = std::make_shared<AudioClip>("noise", kFrames, 2, kRate);
        std::vector<float> values(samples.size());
        // The scale has to match the decoder's exactly, since the tests compare floats without a
        // tolerance.
        std::transform(samples.begin(), samples.end(), values.begin(),
                       [](int16_t v) { return static_cast<float>(v) / 32768.0f; });
        decoded->SetData(std::move(values));
    }
    void TearDown() override { Runtime::Reset(); }

    static AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->SetClip(std::move(clip));
        return source;
    }

    std::shared_ptr<AudioClip> streamed;
    std::shared_ptr<AudioClip> decoded;
};

TEST_F(AudioStreamTest, ALongClipKeepsItsShapeButDecodesNothingWhenItLoads) {
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_EQ(streamed->name, "noise");
    EXPECT_EQ(streamed->samples(), kFrames);
    EXPECT_EQ(streamed->channels(), 2);
    EXPECT_EQ(streamed->frequency(), kRate);
    EXPECT_FLOAT_EQ(streamed->length(), kSeconds);
    EXPECT_EQ(streamed->decodedFrames(), 0);

    auto effect = AudioClip::Decode("Assets/ABData/Audios/hit.wav", WavFile(Noise(kRate), 2, kRate));
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->streamed()) << "a short clip is decoded whole, once";
    EXPECT_EQ(effect->decodedFrames(), kRate);
    EXPECT_EQ(effect->data().size(), static_cast<size_t>(kRate) * 2);
}

// How one playback is driven: the start is in seconds, and each block is a separate call to the
// mixer.
struct StreamCase {
    const char* name;
    float pitch;
    bool loop;
    float startSeconds;
    int blockFrames;
    int blocks;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamedMixTest : public AudioStreamTest, public ::testing::WithParamInterface<StreamCase> {};

// Mixed at the clip's own rate, so the playhead moves by the pitch each output frame.
TEST_P(StreamedMixTest, SoundsLikeTheClipDecodedWholeAndDecodesAsItGoes) {
    const StreamCase& c = GetParam();
    ASSERT_TRUE(streamed && streamed->streamed());
    AudioSource* fromStream = MakeSource(streamed);
    AudioSource* fromData = MakeSource(decoded);
    for (AudioSource* source : {fromStream, fromData}) {
        source->pitch = c.pitch;
        source->loop = c.loop;
        // Play goes back to the start, so the time has to be set after it.
        source->Play();
        source->SetTime(c.startSeconds);
    }
    const size_t samples = static_cast<size_t>(c.blockFrames) * AudioMixer::kChannels;
    double traversed = 0;
    for (int block = 0; block < c.blocks; ++block) {
        std::vector<float> heard(samples, 0.0f);
        std::vector<float> wanted(samples, 0.0f);
        AudioSource* const streamSources[] = {fromStream};
        AudioSource* const dataSources[] = {fromData};
        AudioMixer::Mix(streamSources, ListenerPose{}, kRate, c.blockFrames, heard.data());
        AudioMixer::Mix(dataSources, ListenerPose{}, kRate, c.blockFrames, wanted.data());
        // Comparing block by block stops at the first difference, which tells roughly where the
        // stream went wrong.
        ASSERT_EQ(heard, wanted) << "block " << block;
        ASSERT_EQ(fromStream->isPlaying(), fromData->isPlaying()) << "block " << block;
        // Clip frames passed so far, loops included; a clip looped twice may be decoded twice.
        traversed += c.pitch * c.blockFrames;
    }
    // Each frame on the way is decoded once, and at most a chunk ahead of the playhead.
    EXPECT_LE(streamed->decodedFrames(), traversed + AudioStream::kChunkFrames);
    EXPECT_GT(streamed->decodedFrames(), 0);
}

// The clip has 24000 frames. Straight through asks for 26000, so it runs past the end. The slow
// case starts at 16000 and moves about 8625, just over the loop end. The fast one covers 52500,
// more than two rounds. The single-frame case starts 80 frames before the end and moves 200, so it
// wraps in the middle of its tiny blocks.
INSTANTIATE_TEST_SUITE_P(
    Playback, StreamedMixTest,
    ::testing::Values(StreamCase{"StraightThroughToTheEnd", 1, false, 0, 1000, 26},
                      StreamCase{"SlowAcrossEverySeamAndTheLoopEnd", 0.37f, true, 2.0f, 777, 30},
                      StreamCase{"FastAroundTheLoopTwice", 2.5f, true, 0, 1500, 14},
                      StreamCase{"FromTheMiddleAroundTheLoop", 1, true, 1.5f, 4096, 6},
                      StreamCase{"OneFrameAtATime", 0.5f, true, 2.99f, 1, 400}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST_F(AudioStreamTest, RestartingAndSeekingReadFromTheRightPlace) {
    AudioSource* fromStream = MakeSource(streamed);
    AudioSource* fromData = MakeSource(decoded);
    // Applies a step to both sources and then mixes 100 stereo frames, so each step begins where
    // the previous one left the playhead.
    auto both = [&](auto&& step) {
        step(fromStream);
        step(fromData);
        std::vector<float> heard(200, 0.0f);
        std::vector<float> wanted(200, 0.0f);
        AudioSource* const streamSources[] = {fromStream};
        AudioSource* const dataSources[] = {fromData};
        AudioMixer::Mix(streamSources, ListenerPose{}, kRate, 100, heard.data());
        AudioMixer::Mix(dataSources, ListenerPose{}, kRate, 100, wanted.data());
        EXPECT_EQ(heard, wanted);
    };
    both([](AudioSource* s) { s->Play(); });
    both([](AudioSource* s) { s->SetTime(2.5f); });
    // After the jump to frame 20000 this one goes back to frame 80, which a stream that could only
    // read forward would miss.
    both([](AudioSource* s) { s->SetTime(0.01f); });
    both([](AudioSource* s) { s->Play(); });
    // Setting the clip that is already set must also leave the stream able to start over.
    both([](AudioSource* s) {
        s->SetClip(s->clip());
        s->Play();
    });
}

} // namespace
