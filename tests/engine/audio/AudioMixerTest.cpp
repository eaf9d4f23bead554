/*
 * Plays clips with known samples through the mixer and compares the output with gains worked out
 * by hand. Most tests call the mixer directly on a list of sources and read the interleaved stereo
 * buffer, where frame i lies at 2i for the left and 2i + 1 for the right. One instead lets the
 * audio system advance a source frame by frame with no device. The last decodes a small WAV file
 * without the mixer.
 */
#include "WavFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kRate = 48000;

// A clip holding one value throughout, so a mixed sample shows the gain directly.
std::shared_ptr<AudioClip> Constant(float value, int frames, int channels = 1, int frequency = kRate) {
    auto clip = std::make_shared<AudioClip>("constant", frames, channels, frequency);
    clip->SetData(std::vector<float>(static_cast<size_t>(frames) * channels, value));
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The volume is static, and a test that lowers it would otherwise scale the output of the
        // next.
        AudioListener::volume = 1;
    }
    void TearDown() override { Runtime::Reset(); }

    static AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* object = GameObject::Create("Source");
        object->transform()->SetPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        // Sound starts only when a test calls Play, not because a frame happened to run.
        source->playOnAwake = false;
        source->SetClip(std::move(clip));
        return source;
    }
    static std::vector<float> Render(std::vector<AudioSource*> sources, int frames,
                                     const ListenerPose& listener = ListenerPose{}) {
        std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
        AudioMixer::Mix(sources, listener, kRate, frames, out.data());
        return out;
    }
};

TEST_F(AudioMixerTest, VolumesScaleAndSourcesAddUp) {
    AudioSource* half = MakeSource(Constant(0.5f, 1000));
    half->volume = 0.5f;
    AudioSource* quiet = MakeSource(Constant(0.2f, 1000, 2));
    half->Play();
    quiet->Play();
    AudioListener::volume = 0.5f;
    std::vector<float> out = Render({half, quiet}, 10);
    // The mono source gives 0.5 * 0.5 = 0.25 and the stereo one 0.2; half of their sum is 0.225.
    // Index 19 is the right side of the tenth frame, the end of the buffer.
    EXPECT_NEAR(out[0], (0.25f + 0.2f) * 0.5f, 1e-6f);
    EXPECT_NEAR(out[19], (0.25f + 0.2f) * 0.5f, 1e-6f);

    // One source is muted and the other stopped, so both ways of going silent are covered by the
    // same zeros.
    quiet->mute = true;
    half->Stop();
    std::vector<float> silent = Render({half, quiet}, 4);
    EXPECT_EQ(silent, std::vector<float>(8, 0.0f));
    EXPECT_FALSE(half->isPlaying());
}

// One point on a falloff curve, with the gain expected on both sides.
struct RolloffCase {
    AudioRolloffMode mode;
    float distance;
    float spatialBlend;
    float gain;
};

class RolloffTest : public AudioMixerTest, public ::testing::WithParamInterface<RolloffCase> {};

TEST_P(RolloffTest, GainFollowsTheCurveBlendedBySpatialBlend) {
    const RolloffCase& c = GetParam();
    // Straight ahead of the listener, so panning leaves both sides alike.
    AudioSource* source = MakeSource(Constant(1.0f, 100), {0, 0, c.distance});
    source->rolloffMode = c.mode;
    source->minDistance = 2;
    source->maxDistance = 10;
    source->spatialBlend = c.spatialBlend;
    source->Play();
    std::vector<float> out = Render({source}, 1);
    EXPECT_NEAR(out[0], c.gain, 1e-5f);
    EXPECT_NEAR(out[1], c.gain, 1e-5f);
}

// With distances from 2 to 10, linear gain at 6 is (10 - 6) / (10 - 2) = 0.5 and logarithmic gain
// at 4 is 2 / 4 = 0.5. Past the maximum, linear stays at 0 but logarithmic holds 2 / 10 = 0.2. The
// blend mixes with full gain: at 0.5, linear at 6 gives 0.5 * 0.5 + 0.5 * 1 = 0.75, and at 0
// distance has no effect. Custom is expected to match linear.
INSTANTIATE_TEST_SUITE_P(Curves, RolloffTest,
                         ::testing::Values(RolloffCase{AudioRolloffMode::Linear, 1, 1, 1},
                                           RolloffCase{AudioRolloffMode::Linear, 6, 1, 0.5f},
                                           RolloffCase{AudioRolloffMode::Linear, 10, 1, 0},
                                           RolloffCase{AudioRolloffMode::Linear, 30, 1, 0},
                                           RolloffCase{AudioRolloffMode::Linear, 6, 0.5f, 0.75f},
                                           RolloffCase{AudioRolloffMode::Linear, 30, 0, 1},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 2, 1, 1},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 4, 1, 0.5f},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 10, 1, 0.2f},
                                           RolloffCase{AudioRolloffMode::Logarithmic, 40, 1, 0.2f},
                                           RolloffCase{AudioRolloffMode::Custom, 6, 1, 0.5f}));

TEST_F(AudioMixerTest, PositionalSoundsPanTowardTheirSide) {
    AudioSource* right = MakeSource(Constant(1.0f, 100), {1, 0, 0});
    right->spatialBlend = 1;
    right->Play();
    std::vector<float> out = Render({right}, 1);
    EXPECT_NEAR(out[0], 0, 1e-5f);
    EXPECT_NEAR(out[1], 1, 1e-5f);

    right->spatialBlend = 0.5f;
    // The turned pose puts the same source on the listener's left. Half of the sound is now
    // unpositioned and reaches both sides, so the right gets 0.5 * 0 + 0.5 * 1 and the left keeps
    // its full gain.
    ListenerPose turned{glm::vec3(0.0f), glm::vec3(-1, 0, 0)};
    out = Render({right}, 1, turned);
    EXPECT_NEAR(out[0], 1, 1e-5f);
    EXPECT_NEAR(out[1], 0.5f, 1e-5f);
}

TEST_F(AudioMixerTest, PitchAndClipRateSetThePaceAndTheEndStopsOrWraps) {
    // A ramp at half the output rate: every output frame moves half a clip frame.
    auto ramp = std::make_shared<AudioClip>("ramp", 4, 1, kRate / 2);
    ramp->SetData({0, 1, 2, 3});
    AudioSource* source = MakeSource(ramp);
    source->Play();
    // Frame 1 falls halfway between samples 0 and 1 and is interpolated to 0.5.
    std::vector<float> out = Render({source}, 3);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1);

    // Twice the pitch cancels half the rate, so each output frame moves one clip frame. Play
    // starts again from the beginning, and the fifth output frame is the first one past the four
    // samples.
    source->pitch = 2;
    source->Play();
    out = Render({source}, 6);
    EXPECT_FLOAT_EQ(out[2], 1);
    EXPECT_FLOAT_EQ(out[6], 3);
    EXPECT_FLOAT_EQ(out[8], 0) << "stopped after the last frame";
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    out = Render({source}, 5);
    EXPECT_FLOAT_EQ(out[8], 0) << "wrapped to the start";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioMixerTest, WithoutADeviceSourcesStillEndOnTimeInRealTime) {
    // The system has to be added for a frame of the runtime to advance the sources.
    Runtime::Get().AddSystem(&AudioSystem::Get());
    AudioSystem::Get().SetDevice(nullptr);
    AudioSource* source = MakeSource(Constant(1.0f, kRate / 2));
    source->Play();
    // A quarter of the game speed must not slow the sound: 15 frames of 1/60 s still move it 0.25
    // s.
    Time::SetTimeScale(0.25f);
    for (int i = 0; i < 15; ++i) {
        Runtime::Get().Frame(1.0f / 60);
    }
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->Pause();
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->UnPause();
    // The clip lasts 0.5 s, which is 30 frames. The paused frame does not count, so 15 + 14 = 29
    // leave it playing and one more ends it.
    for (int i = 0; i < 14; ++i) {
        Runtime::Get().Frame(1.0f / 60);
    }
    EXPECT_TRUE(source->isPlaying());
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, WavDecodesToFloatSamplesWithItsLength) {
    auto clip = AudioClip::Decode("Assets/ABData/Sound/click.wav",
                                  WavFile({0, 16384, -16384, 0, 8192, 8192}, 2, 8000));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->channels(), 2);
    // Six samples over two channels are three frames. The data is interleaved, so index 1 is the
    // right side of the first frame and index 2 the left side of the second; 16384 / 32768 gives
    // 0.5.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 8000);
    EXPECT_NEAR(clip->data()[1], 0.5f, 1e-4f);
    EXPECT_NEAR(clip->data()[2], -0.5f, 1e-4f);
    EXPECT_FALSE(AudioClip::Decode("bad.wav", "RIFF nonsense"));
}

} // namespace
