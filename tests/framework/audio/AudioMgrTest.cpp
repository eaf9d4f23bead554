/*
 * Checks how sound effects and background music start, stop and give back what they borrow, by
 * playing silent clips of known length against a stepped clock. SetUp ships the clips, starts the
 * resource loader and adds the audio system to the runtime; a test then calls AudioMgr and moves
 * time on in steps of 0.05 s. Outcomes are read from AudioMgr's maps, its clip pools and the
 * objects in the active scene. AudioMgr and the runtime hold process-wide state, so both are reset
 * before and after a test.
 */
#include "../resources/ShippedContent.h"

#include "../../engine/audio/WavFile.h"
#include "../../engine/core/LogCapture.h"

#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/audio/AudioToggle.h"
#include "framework/resources/ResourceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

const std::string kHit = "Assets/ABData/Audios/sfx_hit_bat.ogg";
const std::string kHome = "Assets/ABData/Music/home_1.mp3";
const std::string kBattle = "Assets/ABData/Music/battle_1.mp3";
constexpr int kRate = 8000;
constexpr float kFrame = 0.05f;

// A silent mono WAV file lasting the given seconds.
std::string Wav(float seconds) {
    // The sample count is seconds times rate: 1600 samples for the 0.2 s hit and 32000 for a 4 s
    // tune. The frame counts in the tests rest on these lengths.
    return WavFile(std::vector<int16_t>(static_cast<size_t>(seconds * kRate)), 1, kRate);
}

// A sound card the test can hear: it asks for a full queue each frame, as a device does when music
// starts, and counts what it gets.
class HeardDevice final : public engine::AudioDevice {
public:
    const char* name() const override { return "heard"; }
    int sampleRate() const override { return kRate; }
    bool audible() const override { return true; }
    // The answer does not shrink as frames arrive, so the device keeps asking for 1024 although
    // one 0.05 s step lasts just 400 frames at this rate.
    int FramesShort() const override { return 1024; }
    void Submit(const float*, int frames) override { submitted += frames; }

    int64_t submitted = 0;
};

// A 0.2 s hit and two 4 s tunes, loaded through the game's resource loader.
class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        AudioMgr::Reset();
        // The clips must be shipped before anything plays, and their keys are the same paths the
        // tests pass to AudioMgr.
        content.Ship({{kHit, "audio", Wav(0.2f)}, {kHome, "audio", Wav(4)}, {kBattle, "audio", Wav(4)}});
        engine::GameObject* main = engine::GameObject::Create("Main");
        engine::DontDestroyOnLoad(main);
        main->AddComponent<ResourceManager>()->Init();
        engine::Runtime::Get().AddSystem(&engine::AudioSystem::Get());
    }
    void TearDown() override {
        // Drops a device that a test may have set, so the next test starts without one.
        engine::AudioSystem::Get().SetDevice(nullptr);
        engine::Runtime::Reset();
        AudioMgr::Reset();
        ResourcesLoader::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // Looks at root objects of the active scene, so an effect parented to another object is not
    // counted. Objects already marked for destruction are left out too.
    static int Count(const char* name) {
        int count = 0;
        for (engine::GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            count += root->name == name && !root->isDestroyRequested();
        }
        return count;
    }
    // Gives null both when the current tune has no entry and when its source has been destroyed.
    // It uses find so that asking does not add an entry to the map.
    static engine::AudioSource* Music() {
        auto it = AudioMgr::_musicDic.find(AudioMgr::_curBgMusic);
        return it == AudioMgr::_musicDic.end() ? nullptr : it->second.get();
    }

    ShippedContent content{"audio"};
};

TEST_F(AudioMgrTest, EffectIdsStartAtTwoAndAtOneAfterClearing) {
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f)), 2u);
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, AudioParams(0.0f)), 3u);
    EXPECT_EQ(AudioMgr::PlayLoopAudioSync(kHit, glm::vec3(0.0f), 1), 4u);
    AudioMgr::ClearAll();
    // Clearing sets the counter back further than a fresh start does: the next id is 1, not 2. Id
    // 0 is kept for a play that failed.
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f)), 1u);
    EXPECT_EQ(AudioMgr::PlayAudioSync("Assets/ABData/Audios/missing.ogg", glm::vec3(0.0f)), 0u);
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f)), 2u) << "a failed play uses no id";
}

TEST_F(AudioMgrTest, WithEffectsOffEveryPlayReturnsZeroAndMakesNothing) {
    AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f));
    AudioMgr::SetCanPlayAudio(false);
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f)), 0u);
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, AudioParams(true)), 0u);
    EXPECT_EQ(AudioMgr::PlayLoopAudioSync(kHit, glm::vec3(0.0f), 2), 0u);
    // Switching off empties the id map, yet the object of the earlier effect is still in the
    // scene.
    EXPECT_EQ(Count("AudioSource"), 1) << "only the effect played before switching off";
    EXPECT_TRUE(AudioMgr::_audioDic.empty());
    AudioMgr::SetCanPlayAudio(true);
    // The ids start again at 1, just as they do after ClearAll.
    EXPECT_EQ(AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f)), 1u);
}

TEST_F(AudioMgrTest, AnEffectEndsWithItsClipAndLendsItsClipBack) {
    uint32_t id = AudioMgr::PlayAudioSync(kHit, {1, 2, 3}, 0.5f);
    engine::AudioSource* source = AudioMgr::_audioDic[id].get();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->clip()->streamed()) << "a short effect is decoded once, for every play of it";
    // Five frames make 0.25 s, just past the 0.2 s clip, so the source is gone and its clip holder
    // is idle in the pool.
    Frames(5);
    EXPECT_EQ(Count("AudioSource"), 0);
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at(kHit)->idleCount(), 1);
    AudioMgr::PlayAudioSync(kHit, glm::vec3(0.0f));
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at(kHit)->idleCount(), 0) << "the pooled clip is reused";
}

TEST_F(AudioMgrTest, StoppingALoopingEffectIsImmediateButItsClipReturnsOnlyWhenItsWaitEnds) {
    AudioParams param(true);
    param.maxDistance = 30;
    param.rollOffMode = engine::AudioRolloffMode::Logarithmic;
    uint32_t id = AudioMgr::PlayAudioSync(kHit, param);
    engine::AudioSource* source = AudioMgr::_audioDic[id].get();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->maxDistance, 30);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Logarithmic);
    // Ten frames make 0.5 s, more than two lengths of the clip; a source that did not loop would
    // have ended.
    Frames(10);
    EXPECT_TRUE(source->isPlaying()) << "loops past the clip's end";
    AudioMgr::StopAudio(id);
    Frames(1);
    EXPECT_EQ(Count("AudioSource"), 0);
    // The object is gone one frame after the stop, but the clip holder is not back in the pool
    // yet.
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at(kHit)->idleCount(), 0);
    // An id already stopped, the failure id 0 and an id never given out must all be accepted
    // quietly.
    AudioMgr::StopAudio(id);
    AudioMgr::StopAudio(0);
    AudioMgr::StopAudio(999);
}

TEST_F(AudioMgrTest, ALoopTimedEffectRepeatsForItsTimeAndAParentCarriesIt) {
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    fighter->transform()->SetPosition({5, 0, 0});
    AudioParams param({6, 0, 0}, 20);
    param.parent = fighter;
    uint32_t follow = AudioMgr::PlayAudioSync(kHit, param);
    EXPECT_EQ(AudioMgr::_audioDic[follow]->transform()->parent(), fighter->transform());
    // The requested position is a world position: it stays at 6 and is not added to the parent's
    // 5, which would give 11.
    EXPECT_EQ(AudioMgr::_audioDic[follow]->transform()->position(), glm::vec3(6, 0, 0));

    uint32_t id = AudioMgr::PlayLoopAudioSync(kHit, glm::vec3(0.0f), 0.5f);
    EXPECT_TRUE(AudioMgr::_audioDic[id]->loop);
    // Eight frames reach 0.4 s of the 0.5 s asked for; three more reach 0.55 s, and the source has
    // ended.
    Frames(8);
    EXPECT_TRUE(AudioMgr::_audioDic[id]);
    Frames(3);
    EXPECT_FALSE(AudioMgr::_audioDic[id]);
    // A loop time of 0 still plays the effect, but once, without looping.
    EXPECT_FALSE(AudioMgr::_audioDic[AudioMgr::PlayLoopAudioSync(kHit, glm::vec3(0.0f), 0)]->loop);
}

TEST_F(AudioMgrTest, PauseThenResumeRestartsTheMusicOnANewObject) {
    AudioMgr::PlayBgMusic(kHome);
    // A ref, not an address: the new source may well be allocated where the old one was.
    engine::Ref<engine::AudioSource> first = Music();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->loop);
    EXPECT_EQ(first->gameObject()->name, "MusicAudioSource");
    EXPECT_EQ(AudioMgr::initBgMusicVolume, 1);
    Frames(4);
    EXPECT_GT(first->time(), 0);
    AudioMgr::PauseMusic();
    // The key of the tune outlives the pause, and that is how ResumeMusic knows what to play.
    EXPECT_EQ(AudioMgr::_curBgMusic, kHome);
    Frames(1);
    EXPECT_EQ(Count("MusicAudioSource"), 0);
    EXPECT_FALSE(first) << "pausing destroyed the music's object";
    AudioMgr::ResumeMusic();
    engine::AudioSource* second = Music();
    ASSERT_TRUE(second);
    EXPECT_EQ(Count("MusicAudioSource"), 1);
    // The first source had played for four frames; the new one begins at 0 and does not carry on
    // from there.
    EXPECT_EQ(second->time(), 0);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioMgrTest, HeadlessMusicKeepsTimeAndLoopsWithoutDecodingASample) {
    AudioMgr::PlayBgMusic(kHome);
    ASSERT_TRUE(Music());
    std::shared_ptr<engine::AudioClip> clip = Music()->clip();
    EXPECT_FLOAT_EQ(clip->length(), 4);
    // Thirty frames are 1.5 s. Sixty more make 4.5 s in total, which wraps round the 4 s tune to
    // 0.5 s.
    Frames(30);
    EXPECT_NEAR(Music()->time(), 1.5f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(Music()->time(), 0.5f, 1e-3f) << "wrapped round after 4 s";
    EXPECT_TRUE(Music()->isPlaying());
    // With no device to feed, the play position moves by the clock alone.
    EXPECT_EQ(clip->decodedFrames(), 0);
}

TEST_F(AudioMgrTest, MusicOnADeviceDecodesAChunkAtATimeAsTheDevicePulls) {
    auto device = std::make_unique<HeardDevice>();
    // The audio system takes ownership in the next step, so this plain pointer is kept to read the
    // counter; it stays valid until TearDown replaces the device.
    HeardDevice* heard = device.get();
    engine::AudioSystem::Get().SetDevice(std::move(device));
    AudioMgr::PlayBgMusic(kBattle);
    ASSERT_TRUE(Music());
    std::shared_ptr<engine::AudioClip> clip = Music()->clip();
    EXPECT_EQ(clip->decodedFrames(), 0) << "starting decodes nothing";
    Frames(1);
    EXPECT_GT(clip->decodedFrames(), 0);
    EXPECT_LE(clip->decodedFrames(), engine::AudioStream::kChunkFrames) << "the first pull takes one chunk";
    Frames(10);
    // Decoding must cover what was submitted but may run ahead of it by one chunk at most. Eleven
    // requests of 1024 frames come to 11264, well short of the tune's 32000 samples.
    EXPECT_GE(clip->decodedFrames(), heard->submitted);
    EXPECT_LE(clip->decodedFrames(), heard->submitted + engine::AudioStream::kChunkFrames);
    EXPECT_LT(clip->decodedFrames(), clip->samples());
}

TEST_F(AudioMgrTest, MusicWhileSwitchedOffIsNotRemembered) {
    AudioMgr::PlayBgMusic(kHome);
    AudioMgr::SetCanPlayMusic(false);
    EXPECT_FALSE(Music()->isPlaying());
    AudioMgr::PlayBgMusic(kBattle);
    // The request made while music was off left no trace, so resuming brings back the first tune
    // and not the second.
    EXPECT_EQ(AudioMgr::_curBgMusic, kHome);
    AudioMgr::SetCanPlayMusic(true);
    AudioMgr::ResumeMusic();
    ASSERT_TRUE(Music());
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(AudioMgr::_curBgMusic, kHome);
}

TEST_F(AudioMgrTest, MusicVolumeAndSpeedReachOnlyACurrentSource) {
    AudioMgr::SetBgSpeed(0.5f);
    AudioMgr::SetBgVolume(0.2f);
    // With no music playing, the setters must not create an entry. The same values are set again
    // once a source exists, and then they take effect.
    EXPECT_TRUE(AudioMgr::_musicDic.empty());
    AudioMgr::PlayBgMusic(kBattle);
    AudioMgr::SetBgSpeed(0.5f);
    AudioMgr::SetBgVolume(0.2f);
    EXPECT_EQ(Music()->pitch, 0.5f);
    EXPECT_EQ(Music()->volume, 0.2f);
    // A tune that cannot be loaded still ends the one that was playing: no source is current, and
    // after a frame the old object is gone.
    AudioMgr::PlayBgMusic("Assets/ABData/Music/missing.mp3");
    EXPECT_FALSE(Music());
    Frames(1);
    EXPECT_EQ(Count("MusicAudioSource"), 0);
}

TEST_F(AudioMgrTest, InjectedHoldersWaitInThePoolAndBadPathsAddNothing) {
    AudioMgr::InjectClipPoolObj(kHit);
    AudioMgr::InjectClipPoolObj(kHit);
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at(kHit)->idleCount(), 2);
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at(kHit)->capacity(), 20);
    AudioMgr::InjectClipPoolObj("Assets/ABData/Audios/missing.ogg");
    // The pool for a bad path does exist, since at() would throw otherwise, but it holds nothing.
    EXPECT_EQ(AudioMgr::clipPoolMgrsDic.at("Assets/ABData/Audios/missing.ogg")->idleCount(), 0);
}

TEST_F(AudioMgrTest, AudioToggleSilencesSourcesMadeWhileEffectsAreOff) {
    auto make = [] {
        engine::GameObject* object = engine::GameObject::Create("Ambience");
        auto* source = object->AddComponent<engine::AudioSource>();
        object->AddComponent<AudioToggle>();
        return source;
    };
    // The volume is read with no frame run in between, so the toggle has to act as soon as it is
    // added. It is added after the source whose volume it sets.
    EXPECT_EQ(make()->volume, 1);
    AudioMgr::SetCanPlayAudio(false);
    EXPECT_EQ(make()->volume, 0);
}

} // namespace
} // namespace Framework
