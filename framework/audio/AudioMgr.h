#pragma once

#include "framework/audio/AudioClipPoolMgr.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace Framework {

struct AudioParams;

// Background music and sound effects. Music is one looping source per asset path, one path current
// at a time. Each effect plays on a scene object of its own, destroyed when it ends, with its clip
// lent by the pool of its path; effects are numbered from 2 in a run (0: nothing played).
class AudioMgr {
public:
    static void PlayBgMusic(const std::string& filePath);
    static void StopBgMusic(const std::string& filePath);
    // Stops the current music but remembers it.
    static void PauseMusic();
    // Plays the remembered music again from its start.
    static void ResumeMusic();
    static void SetBgVolume(float value);
    static void SetBgSpeed(float speed);
    static void SetCanPlayMusic(bool isOn);

    static uint32_t PlayAudioSync(const std::string& filePath, const glm::vec3& pos, float volume = 1);
    static uint32_t PlayAudioSync(const std::string& filePath, const AudioParams& param);
    // Repeats for loopTime seconds; a loopTime of 0 plays once.
    static uint32_t PlayLoopAudioSync(const std::string& filePath, const glm::vec3& pos, float loopTime,
                                      float volume = 1);
    static void StopAudio(uint32_t id);
    static void ClearAll();
    static void ClearAudio();
    static void SetCanPlayAudio(bool isOn);
    static bool canPlayAudio() { return _canPlayAudio; }
    // Loads one holder of the path into its pool ahead of use.
    static void InjectClipPoolObj(const std::string& path);
    static void Init(engine::AudioSource* clipSource);

    // Back to the state at start-up, for tests and a fresh run.
    static void Reset();

    // The last effect id handed out.
    static inline uint32_t _id = 1;
    // Effects by id.
    static std::unordered_map<uint32_t, engine::Ref<engine::AudioSource>> _audioDic;
    // Music sources by asset path.
    static std::unordered_map<std::string, engine::Ref<engine::AudioSource>> _musicDic;
    // Path of the current music.
    static inline std::string _curBgMusic;
    static inline bool canPlayMusic = true;
    static inline bool _canPlayAudio = true;
    // Volume of the last music source made.
    static inline float initBgMusicVolume = 0;
    // Clip pools by asset path, made on first use of a path.
    static std::map<std::string, std::unique_ptr<AudioClipPoolMgr>> clipPoolMgrsDic;

private:
    // The part every play call shares; param is null for the plain forms, loopTime negative for
    // PlayAudioSync.
    static uint32_t PlayEffect(const std::string& filePath, const glm::vec3& pos, float volume,
                               const AudioParams* param, float loopTime);
    static AudioClipPoolMgr& PoolOf(const std::string& path);
    static engine::AudioSource* CurrentMusic();
    static engine::Task ReturnWhenDone(float seconds, std::shared_ptr<AudioClipPoolObj> holder,
                                       engine::Ref<engine::GameObject> object);
};

} // namespace Framework
