/*
 * Gathers effect and sound names from the static tables, fills the pools from them over several
 * frames, then lends and takes back pooled objects during play. Init has to run before
 * PreLoadBattle, because the effect and sound stages read the two name lists it builds. An entry
 * and the object it carries are separate: the pool hands out the entry, and the Make helpers give
 * it an object when it has no live one. Preload and play share those helpers, so an entry whose
 * object was destroyed is simply refilled at its next use.
 */
#include "game/pools/PoolMgrCollection.h"

#include "data/static/SDBullet.h"
#include "data/static/SDItem.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDWeapon.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/role/Role.h"
#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/pools/EftPoolParam.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace Zor {

namespace {

// Effects and sounds the game plays by name rather than through a table row.
const char* const kFixedEffects[] = {
    "texiao/Vemt/wenhao_3",     "texiao/Vemt/Wenhao_1",          "texiao/Vemt/Jinbi-x2",
    "texiao/Vemt/Buff_WZ_juqi", "texiao/Vemt/Buff_WZ_zengqiang", "texiao/Vemt/Buff_WZ_jusu",
};
const char* const kFixedAudios[] = {"daojishi.ogg", "Audio_Skill.mp3", "audio_zuanshi.ogg", "buff.ogg"};

// Adds a name to an ordered set of names; empty names and names already there are left out.
void AddPath(std::vector<std::string>& paths, const std::string& name) {
    // The search is linear and the name goes to the end, so the list keeps the order of first
    // appearance. Two rows naming the same sound leave one entry, at the place of the earlier row.
    if (!name.empty() && std::find(paths.begin(), paths.end(), name) == paths.end()) {
        paths.push_back(name);
    }
}

// Goes through AddPath name by name, so repeats inside one row's list are dropped as well.
void AddPaths(std::vector<std::string>& paths, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        AddPath(paths, name);
    }
}

// The names with a folder put in front of each.
std::vector<std::string> Under(const char* folder, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        // The two parts are joined without a separator, so the folder must bring its own trailing
        // slash.
        paths.push_back(folder + name);
    }
    return paths;
}

} // namespace

// Both lists are emptied first, so a repeated call rebuilds them from the tables as they are now
// instead of keeping names that no row uses any more.
void PoolMgrCollection::Init() {
    audioPathsDic.clear();
    effectPathsDic.clear();
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        AddPath(audioPathsDic, row.shootAudioClip);
        AddPath(audioPathsDic, row.hitAudioClip);
        AddPaths(effectPathsDic, row.hitEftsList);
        AddPath(effectPathsDic, row.shootEft);
    }
    for (const StaticData::SDBullet& row : StaticData::SDBullet::dataList) {
        AddPath(audioPathsDic, row.shootAudioClip);
        AddPath(audioPathsDic, row.hitAudioClip);
        AddPaths(effectPathsDic, row.hitEftsList);
        AddPaths(effectPathsDic, row.blockEftsList);
    }
    for (const StaticData::SDItem& row : StaticData::SDItem::dataList) {
        AddPath(effectPathsDic, row.pickedEftPath);
    }
    for (const StaticData::SDRandomMapItem& row : StaticData::SDRandomMapItem::dataList) {
        AddPath(effectPathsDic, row.pickedEftPath);
    }
    for (const char* name : kFixedEffects) {
        AddPath(effectPathsDic, name);
    }
    for (const char* name : kFixedAudios) {
        AddPath(audioPathsDic, name);
    }
}

// Each stage is awaited to its end before the next starts, so one stage's batches are never mixed
// with another's. The diamonds come last and are made in one go, without waiting for a frame.
engine::Task PoolMgrCollection::PreLoadBattle() {
    co_await PreLoadBullet();
    co_await PreLoadEffect();
    co_await PreLoadAudios();
    PreLoadDiamond();
}

engine::Task PoolMgrCollection::PreLoadBullet() {
    std::vector<std::string> ids;
    for (const StaticData::SDBullet& row : StaticData::SDBullet::dataList) {
        ids.push_back(row.id);
    }
    // The lambda captures this and the count is a member passed by reference, so the collection
    // must outlive the returned task.
    return PreLoadInBatches(std::move(ids), bulletSingleGenerCount, curBulletGenerCount,
                            [this](const std::string& id) {
                                BulletPoolMgr& pool = BulletPool(id);
                                std::shared_ptr<BulletPoolObj> entry = pool.GeneratePoolObj();
                                // The id was read from a row of this same table just above, which
                                // is why the lookup is not tested for null here, unlike in
                                // GenerateBullet.
                                if (!MakeBullet(*entry, StaticData::SDBullet::GetData(id)->prefab)) {
                                    return 0;
                                }
                                // Switched off before it joins the idle bullets; GenerateBullet
                                // switches it on again when it is fired.
                                entry->bullet->gameObject()->SetActive(false);
                                pool.Despawn(entry);
                                return pool.capacity();
                            });
}

engine::Task PoolMgrCollection::PreLoadEffect() {
    return PreLoadInBatches(Under(Const::EFT_PATH, effectPathsDic), eftSingleGenerCount, curEftGenerCount,
                            [this](const std::string& path) {
                                EftPoolMgr& pool = EftPool(path);
                                std::shared_ptr<EftPoolObj> entry = pool.GeneratePoolObj();
                                // MakeEft reports nothing, so success is judged by whether the
                                // entry holds an object afterwards.
                                MakeEft(*entry, path);
                                engine::GameObject* object = entry->gameObj.get();
                                if (!object) {
                                    return 0;
                                }
                                object->SetActive(false);
                                // Goes back by the same route as a played effect, so the
                                // unparenting and the check for the kept scene apply to preloaded
                                // ones too.
                                DespawnEft(EftPoolParam(path, entry));
                                return pool.capacity();
                            });
}

engine::Task PoolMgrCollection::PreLoadAudios() {
    return PreLoadInBatches(
        Under(Const::AUDIO_PATH, audioPathsDic), audioSingleGenerCount, curAudioGenerCount,
        [](const std::string& path) {
            const auto pool = Framework::AudioMgr::clipPoolMgrsDic.find(path);
            // The idle count is taken before the injection because its growth is the sign used
            // below that a clip was loaded. A path without a pool yet counts as 0.
            const int idleBefore =
                pool == Framework::AudioMgr::clipPoolMgrsDic.end() ? 0 : pool->second->idleCount();
            Framework::AudioMgr::InjectClipPoolObj(path);
            // at() throws for an unknown key, so this relies on InjectClipPoolObj leaving a pool
            // under the path even when the clip itself fails to load.
            const Framework::AudioClipPoolMgr& filled = *Framework::AudioMgr::clipPoolMgrsDic.at(path);
            // A full pool swaps its oldest clip for the new one; otherwise a clip that loaded is one more.
            const bool loaded = filled.idleCount() > idleBefore || idleBefore == filled.capacity();
            // With a capacity of 3, idle clips going from 0 to 1 answer 3 and the path goes on;
            // staying at 0 answers 0 and the path is given up.
            return loaded ? filled.capacity() : 0;
        });
}

// The keys and the callback are taken by value so that they live in the coroutine across its
// waits. With 50 per frame and two keys of capacity 30, the first batch makes 30 for the first key
// and 20 for the second, and the next batch makes the remaining 10. Counting starts at 0 for each
// key, not at its idle entries, so a partly filled pool still gets a full capacity of injections.
engine::Task PoolMgrCollection::PreLoadInBatches(std::vector<std::string> keys, int perFrame, int& count,
                                                 Inject inject) {
    count = 0;
    size_t current = 0;
    while (current < keys.size()) {
        // The wait stands before the batch, so even the first batch is held until a frame ends;
        // with no keys there is no wait at all.
        co_await engine::WaitForEndOfFrame();
        for (int made = 0; made < perFrame && current < keys.size(); ++made) {
            ++count;
            // count is at least 1 here, so an answer of 0 always moves on to the next key. A
            // failed try still uses up one place in the batch.
            if (count >= inject(keys[current])) {
                ++current;
                count = 0;
            }
        }
    }
}

void PoolMgrCollection::PreLoadDiamond() {
    // The pool is static and may hold diamonds from an earlier game; emptied first, it ends up
    // with new ones alone.
    diamondPoolMgr.Clear();
    for (int i = 0; i < diamondPoolMgr.capacity(); ++i) {
        diamondPoolMgr.Despawn(DiamondPoolObj::Create());
    }
}

// Clears the pools but erases none, and keeps the name lists, so the next preload needs no new
// Init. The clip pools belong to AudioMgr and are not touched here.
void PoolMgrCollection::OnGameEnd() {
    for (auto& [key, pool] : battlCoinMgrsDic) {
        pool->Clear();
    }
    for (auto& [id, pool] : bulletPoolMgrsDic) {
        pool->Clear();
    }
    for (auto& [path, pool] : eftPoolMgrsDic) {
        pool->Clear();
    }
    navMeshPathMgr.Clear();
    diamondPoolMgr.Clear();
}

// The pool lies behind a unique_ptr, so the returned reference stays good while pools for other
// paths are added to the map.
EftPoolMgr& PoolMgrCollection::EftPool(const std::string& path) {
    auto found = eftPoolMgrsDic.find(path);
    if (found == eftPoolMgrsDic.end()) {
        found = eftPoolMgrsDic.emplace(path, std::make_unique<EftPoolMgr>(effectPoolCapacity)).first;
    }
    return *found->second;
}

// Does not check the id against the table; GenerateBullet looks up the row first, so an unknown id
// makes no pool.
BulletPoolMgr& PoolMgrCollection::BulletPool(const std::string& bulletID) {
    auto found = bulletPoolMgrsDic.find(bulletID);
    if (found == bulletPoolMgrsDic.end()) {
        found =
            bulletPoolMgrsDic.emplace(bulletID, std::make_unique<BulletPoolMgr>(bulletPoolCapacity)).first;
    }
    return *found->second;
}

// Without a loader or a template the entry stays empty, and callers must test gameObj afterwards.
void PoolMgrCollection::MakeEft(EftPoolObj& entry, const std::string& path) {
    if (!entry.gameObj) {
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        entry.gameObj = loader ? loader->InstantiatePrefab(path) : nullptr;
    }
}

bool PoolMgrCollection::MakeBullet(BulletPoolObj& entry, const std::string& prefab) {
    if (!entry.bullet) {
        const std::string path = Const::BULLET_PATH + prefab;
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        engine::GameObject* object = loader ? loader->InstantiatePrefab(path) : nullptr;
        entry.bullet = object ? object->GetComponent<Bullet>() : nullptr;
        // A missing loader, a missing template and a template whose object has no Bullet component
        // all arrive here as the same null.
        if (!entry.bullet) {
            engine::Log::Error("PoolMgrCollection: no bullet made from " + path);
        }
    }
    return static_cast<bool>(entry.bullet);
}

void PoolMgrCollection::MakeCoin(BattleCoinPoolObj& entry, const std::string& key,
                                 engine::GameObject* prefab) {
    if (!entry.obj && prefab) {
        entry.obj = engine::Instantiate(prefab);
        entry.obj->SetActive(false);
    }
    // Written even when no coin could be made, because DespawnBattleCoin finds the pool by this
    // name.
    entry.prefabName = key;
}

std::shared_ptr<EftPoolObj> PoolMgrCollection::GenerateEft(const std::string& path, const glm::vec3& position,
                                                           bool setPos, float destroyTime) {
    std::shared_ptr<EftPoolObj> entry = EftPool(path).Spawn();
    if (!entry) {
        return nullptr;
    }
    MakeEft(*entry, path);
    if (engine::GameObject* object = entry->gameObj.get()) {
        object->SetActive(true);
        if (setPos) {
            object->transform()->SetPosition(position);
        }
    }
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        // The countdown is kept on the entry so that DespawnEft can end it when the effect goes
        // back early. It is registered even when the entry has no object.
        entry->despawnCountdown =
            countdowns->Regist(destroyTime, DespawnEftAction, EftPoolParam(path, entry));
    }
    return entry;
}

void PoolMgrCollection::DespawnEft(const std::any& param) {
    // The pointer form of any_cast gives null for another type, so a foreign parameter is ignored
    // instead of throwing.
    const EftPoolParam* eft = std::any_cast<EftPoolParam>(&param);
    // If a countdown carries use 4 and the entry is by now on use 5, the numbers differ and the
    // later use keeps playing.
    if (!eft || !eft->obj || eft->obj->useIdx != eft->useIdx || eft->obj->despawned) {
        return;
    }
    // Taken back early, the use's countdown has nothing left to do. One registered in this very frame
    // cannot be removed yet; when it fires, its use is over and it is ignored.
    Main::RemoveCountdown(eft->obj->despawnCountdown);
    engine::GameObject* object = eft->obj->gameObj.get();
    // An effect destroyed along with its parent has nothing to pool; its entry is let go, after
    // its countdown was ended above.
    if (!object) {
        return;
    }
    object->transform()->SetParent(nullptr);
    // Hung on a kept character (the user's), the effect was carried into the kept scene, and a root
    // there outlives every scene load: pooled, it would stay for good once the game's end forgets the
    // pool's idle entries. It leaves the pool with its object instead; the path's next use makes one.
    if (object->scene() == &engine::Runtime::Get().persistentScene()) {
        object->SetActive(false);
        eft->obj->OnClear();
        return;
    }
    const auto found = eftPoolMgrsDic.find(eft->path);
    if (found != eftPoolMgrsDic.end()) {
        found->second->Despawn(eft->obj);
    }
}

std::shared_ptr<BulletPoolObj> PoolMgrCollection::GenerateBullet(const BulletGenerData& data) {
    const StaticData::SDBullet* row = StaticData::SDBullet::GetData(data.bulletID);
    // Tested before the pool is fetched, since the row also supplies the template name.
    if (!row) {
        engine::Log::Error("PoolMgrCollection: no bullet row " + data.bulletID);
        return nullptr;
    }
    std::shared_ptr<BulletPoolObj> entry = BulletPool(data.bulletID).Spawn();
    // Two failures share this return: a null entry, or an entry without a bullet. Callers must
    // test both.
    if (!entry || !MakeBullet(*entry, row->prefab)) {
        return entry;
    }
    Bullet* bullet = entry->bullet.get();
    bullet->gameObject()->SetActive(true);
    // The bullet has its entry and its start position before Init runs, so Init works on a bullet
    // already in place.
    bullet->poolObj = entry;
    bullet->transform()->SetPosition(data.initPosition);
    bullet->Init(data.weaponID, data.ownedRole.get(), data.initForward, data.rotateForward);
    return entry;
}

// The caller must pass the id the entry was spawned with; it alone chooses the pool, and the entry
// is not compared with it.
void PoolMgrCollection::DespawnBullet(const std::string& bulletID,
                                      const std::shared_ptr<BulletPoolObj>& obj) {
    if (!obj || !obj->bullet) {
        return;
    }
    const auto found = bulletPoolMgrsDic.find(bulletID);
    if (found != bulletPoolMgrsDic.end()) {
        found->second->Despawn(obj);
    }
}

void PoolMgrCollection::InitBattleCoinPoolMgr(const std::string& key, int capacity) {
    // The index operator inserts an empty pointer for a new kind, which the next step fills. This
    // must run before coins of the kind are injected or spawned, as both give null without the
    // pool.
    std::unique_ptr<BattleCoinPoolMgr>& pool = battlCoinMgrsDic[key];
    if (!pool) {
        pool = std::make_unique<BattleCoinPoolMgr>(capacity);
    }
    pool->Clear();
}

std::shared_ptr<BattleCoinPoolObj> PoolMgrCollection::InjectCoinPoolObj(const std::string& key,
                                                                        engine::GameObject* prefab) {
    const auto found = battlCoinMgrsDic.find(key);
    if (found == battlCoinMgrsDic.end()) {
        return nullptr;
    }
    std::shared_ptr<BattleCoinPoolObj> entry = found->second->GeneratePoolObj();
    MakeCoin(*entry, key, prefab);
    // Uses the pool directly, because DespawnBattleCoin would refuse an entry without a coin. The
    // returned entry is also idle in the pool, so a later spawn may hand out the same one.
    found->second->Despawn(entry);
    return entry;
}

std::shared_ptr<BattleCoinPoolObj> PoolMgrCollection::SpawnBattleCoin(const std::string& key,
                                                                      engine::GameObject* prefab) {
    const auto found = battlCoinMgrsDic.find(key);
    if (found == battlCoinMgrsDic.end()) {
        return nullptr;
    }
    std::shared_ptr<BattleCoinPoolObj> entry = found->second->Spawn();
    if (entry) {
        MakeCoin(*entry, key, prefab);
    }
    return entry;
}

void PoolMgrCollection::DespawnBattleCoin(const std::shared_ptr<BattleCoinPoolObj>& poolObj) {
    if (!poolObj || !poolObj->obj) {
        return;
    }
    // The kind was noted on the entry by MakeCoin, so the caller need not name it.
    const auto found = battlCoinMgrsDic.find(poolObj->prefabName);
    if (found != battlCoinMgrsDic.end()) {
        found->second->Despawn(poolObj);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PoolMgrCollection)
