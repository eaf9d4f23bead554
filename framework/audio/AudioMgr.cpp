/*
 * Runs music and effects on separate paths that share the static maps. Playing music stops and
 * destroys the current source, remembers the new path, then loads the clip directly. An effect
 * borrows a holder from its path's pool, gets an id and a scene object, and starts a
 * ReturnWhenDone coroutine that later gives the holder back and destroys the object. The maps keep
 * only Refs, so each use checks whether the source still exists.
 */
#include "framework/audio/AudioMgr.h"

#include "framework/audio/AudioParams.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Wait.h"

namespace Framework {

namespace {

constexpr size_t kEffectCapacity = 1024;
constexpr size_t kMusicCapacity = 2;
constexpr int kClipPoolCapacity = 20;
// How long a looping effect of the record form lasts: until stopped, in practice.
constexpr float kForever = 2147483648.0f;

// Reserving up front means the map does not rehash until it outgrows the capacity.
template <class Key> std::unordered_map<Key, engine::Ref<engine::AudioSource>> SourceMap(size_t capacity) {
    std::unordered_map<Key, engine::Ref<engine::AudioSource>> map;
    map.reserve(capacity);
    return map;
}

// Stops the source under the key, destroys its object and forgets it.
template <class Map> void StopAndForget(Map& sources, const typename Map::key_type& key) {
    // An unknown key is ignored, so stopping twice is harmless. The entry is erased even when its
    // source has already been destroyed and the Ref gives null.
    auto it = sources.find(key);
    if (it == sources.end()) {
        return;
    }
    if (engine::AudioSource* source = it->second.get()) {
        source->Stop();
        engine::Destroy(source->gameObject());
    }
    sources.erase(it);
}

// Only silences the sources: the entries and scene objects stay, unlike in StopAndForget.
template <class Map> void StopAll(Map& sources) {
    for (auto& [key, ref] : sources) {
        if (engine::AudioSource* source = ref.get()) {
            source->Stop();
        }
    }
}

} // namespace

std::unordered_map<uint32_t, engine::Ref<engine::AudioSource>> AudioMgr::_audioDic =
    SourceMap<uint32_t>(kEffectCapacity);
std::unordered_map<std::string, engine::Ref<engine::AudioSource>> AudioMgr::_musicDic =
    SourceMap<std::string>(kMusicCapacity);
std::map<std::string, std::unique_ptr<AudioClipPoolMgr>> AudioMgr::clipPoolMgrsDic;

void AudioMgr::Reset() {
    _id = 1;
    _audioDic = SourceMap<uint32_t>(kEffectCapacity);
    _musicDic = SourceMap<std::string>(kMusicCapacity);
    _curBgMusic.clear();
    canPlayMusic = true;
    _canPlayAudio = true;
    initBgMusicVolume = 0;
    clipPoolMgrsDic.clear();
}

// Null both when the path has no entry and when the source behind the entry is gone.
engine::AudioSource* AudioMgr::CurrentMusic() {
    auto it = _musicDic.find(_curBgMusic);
    return it == _musicDic.end() ? nullptr : it->second.get();
}

void AudioMgr::PlayBgMusic(const std::string& filePath) {
    // A request made while music is off is not remembered: _curBgMusic keeps the earlier path, and
    // that is what ResumeMusic will play.
    if (!canPlayMusic) {
        return;
    }
    // The old source goes before the lookup below, so asking for the path already playing restarts
    // it from the beginning on a new source.
    StopBgMusic(_curBgMusic);
    // Set before loading, so a path that fails to load is still current and ResumeMusic tries it
    // again.
    _curBgMusic = filePath;
    if (engine::AudioSource* existing = CurrentMusic()) {
        existing->Play();
        return;
    }
    ResourceManager* loader = ResourceManager::instance.get();
    std::shared_ptr<ResourceInfo> record = loader ? loader->LoadAssetSync(filePath) : nullptr;
    if (!record) {
        return;
    }
    // The object is the user named for the clip's bundle, so it is made before the clip is known
    // to load and destroyed again if there is none.
    engine::GameObject* object = engine::GameObject::Create("MusicAudioSource");
    std::shared_ptr<engine::AudioClip> clip = record->RequireAsset<engine::AudioClip>(object);
    if (!clip) {
        engine::Destroy(object);
        return;
    }
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->SetClip(std::move(clip));
    source->Play();
    _musicDic[filePath] = source;
    initBgMusicVolume = source->volume;
}

void AudioMgr::StopBgMusic(const std::string& filePath) {
    StopAndForget(_musicDic, filePath);
}

void AudioMgr::PauseMusic() {
    StopBgMusic(_curBgMusic);
}

void AudioMgr::ResumeMusic() {
    if (!_curBgMusic.empty()) {
        PlayBgMusic(_curBgMusic);
    }
}

void AudioMgr::SetBgVolume(float value) {
    // Changes the present source only. PlayBgMusic and ResumeMusic build a new source, which
    // starts at its default volume.
    if (engine::AudioSource* source = CurrentMusic()) {
        source->volume = value;
    }
}

void AudioMgr::SetBgSpeed(float speed) {
    if (engine::AudioSource* source = CurrentMusic()) {
        source->pitch = speed;
    }
}

// Switching on starts nothing by itself; music returns with the next PlayBgMusic or ResumeMusic.
void AudioMgr::SetCanPlayMusic(bool isOn) {
    canPlayMusic = isOn;
    if (!isOn) {
        StopAll(_musicDic);
    }
}

uint32_t AudioMgr::PlayAudioSync(const std::string& filePath, const glm::vec3& pos, float volume) {
    return PlayEffect(filePath, pos, volume, nullptr, -1);
}

uint32_t AudioMgr::PlayAudioSync(const std::string& filePath, const AudioParams& param) {
    return PlayEffect(filePath, param.pos, param.volume, &param, -1);
}

uint32_t AudioMgr::PlayLoopAudioSync(const std::string& filePath, const glm::vec3& pos, float loopTime,
                                     float volume) {
    return PlayEffect(filePath, pos, volume, nullptr, loopTime);
}

AudioClipPoolMgr& AudioMgr::PoolOf(const std::string& path) {
    // operator[] adds an empty slot for a new path, which is filled at once. The returned
    // reference is valid until clipPoolMgrsDic is cleared.
    std::unique_ptr<AudioClipPoolMgr>& pool = clipPoolMgrsDic[path];
    if (!pool) {
        pool = std::make_unique<AudioClipPoolMgr>(kClipPoolCapacity);
        pool->Init(path);
    }
    return *pool;
}

uint32_t AudioMgr::PlayEffect(const std::string& filePath, const glm::vec3& pos, float volume,
                              const AudioParams* param, float loopTime) {
    if (!_canPlayAudio) {
        return 0;
    }
    std::shared_ptr<AudioClipPoolObj> holder = PoolOf(filePath).TrySpawn();
    if (!holder) {
        return 0;
    }
    // Numbered only after a holder was obtained, so a failed play uses up no id.
    const uint32_t id = ++_id;
    engine::GameObject* object = engine::GameObject::Create("AudioSource");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    const float length = holder->clip->length();
    float playTime = length;
    // A record decides the duration through its loop flag and loopTime is then ignored; otherwise
    // a loopTime above 0 replaces the clip's length.
    if (param) {
        source->minDistance = param->minDistance;
        source->maxDistance = param->maxDistance;
        source->spatialBlend = param->spatialBlend;
        source->rolloffMode = param->rollOffMode;
        playTime = param->loop ? kForever : length;
    } else if (loopTime > 0) {
        playTime = loopTime;
    }
    source->SetClip(holder->clip);
    object->transform()->SetPosition(pos);
    // Any duration other than the clip's own turns looping on. A 2 second clip with a loopTime of
    // 5 repeats and is cut off in its third round; with a loopTime of 2 it plays once.
    source->loop = playTime != length;
    source->Play();
    if (param && param->parent) {
        object->transform()->SetParent(param->parent->transform(), true);
    }
    _audioDic[id] = source;
    // The holder is moved away here, so nothing below may use it.
    CoroutineHelper::instance().DoFunc("AudioClip", ReturnWhenDone(playTime, std::move(holder), object));
    return id;
}

// The coroutine takes the holder by value, which keeps it alive through the wait. StopAudio does
// not cut the wait short: the holder still returns at the planned time, and the Ref then shows
// that the object is already gone.
engine::Task AudioMgr::ReturnWhenDone(float seconds, std::shared_ptr<AudioClipPoolObj> holder,
                                      engine::Ref<engine::GameObject> object) {
    co_await engine::WaitForSeconds(seconds);
    // Looked up only after the wait, because ClearAll may have removed the pool. Using find rather
    // than PoolOf avoids making a new pool just to take back an old holder.
    auto pool = clipPoolMgrsDic.find(holder->path);
    if (holder->clip && pool != clipPoolMgrsDic.end()) {
        pool->second->Despawn(holder);
    }
    if (engine::GameObject* alive = object.get()) {
        engine::Destroy(alive);
    }
}

void AudioMgr::StopAudio(uint32_t id) {
    StopAndForget(_audioDic, id);
}

void AudioMgr::ClearAll() {
    // Sources are only stopped here; their objects are left to the ReturnWhenDone coroutines still
    // waiting.
    StopAll(_audioDic);
    for (auto& [path, pool] : clipPoolMgrsDic) {
        pool->Clear();
    }
    clipPoolMgrsDic.clear();
    _audioDic.clear();
    _id = 0;
}

void AudioMgr::ClearAudio() {
    ClearAll();
}

// Switching off also empties the clip pools, so after switching on again the first play of each
// path loads its clip anew.
void AudioMgr::SetCanPlayAudio(bool isOn) {
    _canPlayAudio = isOn;
    if (!isOn) {
        ClearAudio();
    }
}

// Calls GeneratePoolObj directly, so every call loads another holder even if one is idle. Despawn
// hands it to the pool for a later TrySpawn; a clip that cannot be loaded is skipped silently.
void AudioMgr::InjectClipPoolObj(const std::string& path) {
    AudioClipPoolMgr& pool = PoolOf(path);
    if (std::shared_ptr<AudioClipPoolObj> holder = pool.GeneratePoolObj()) {
        pool.Despawn(holder);
    }
}

void AudioMgr::Init(engine::AudioSource*) {}

} // namespace Framework
