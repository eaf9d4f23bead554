#pragma once

#include "game/pools/BattleCoinPoolMgr.h"
#include "game/pools/BulletPoolMgr.h"
#include "game/pools/DiamondPoolMgr.h"
#include "game/pools/EftPoolMgr.h"
#include "game/pools/NavMeshPoolMgr.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <any>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zor {

struct BulletGenerData;

// The game's object pools, a component on the main object: the bullets by bullet id, the effects by
// asset path, the coin round's coins by kind and the dropped diamonds. Before an arena battle it fills
// them with everything the battle can show or play, a bounded batch a frame, so the fight itself makes
// nothing; at the end of any game it forgets the idle objects, which the scene load destroys.
class PoolMgrCollection : public engine::Behaviour {
public:
    // Idle diamonds kept between uses.
    static constexpr int kDiamondCapacity = 20;
    // Idle navigation paths kept for the AI's path queries.
    static constexpr int kNavMeshPathCapacity = 20;
    // Idle bullets kept per bullet id.
    static constexpr int bulletPoolCapacity = 30;
    // Idle effects kept per path.
    static constexpr int effectPoolCapacity = 10;
    // The most bullets, effects and sound clips made in one frame of the preload.
    static constexpr int bulletSingleGenerCount = 50;
    static constexpr int eftSingleGenerCount = 40;
    static constexpr int audioSingleGenerCount = 40;

    // Collects, once the tables are loaded, the effects and sounds a battle may need: those of every
    // weapon, bullet, item and map item, and a few the game plays by name.
    void Init();

    // Fills the pools before an arena battle, each kind to its end in turn: bullets, effects, sounds,
    // then diamonds. The battle's initialisation awaits it.
    engine::Task PreLoadBattle();
    // Each bullet row's pool filled to its capacity, at most bulletSingleGenerCount bullets a frame.
    engine::Task PreLoadBullet();
    // Each collected effect's pool filled to its capacity, at most eftSingleGenerCount a frame.
    engine::Task PreLoadEffect();
    // Each collected sound's clip pool filled to its capacity, at most audioSingleGenerCount a frame.
    engine::Task PreLoadAudios();
    // Fills the diamond pool at once, so the fight itself makes no diamond.
    void PreLoadDiamond();
    // The game is over: every pool forgets its idle objects, which the scene load destroys; the pools
    // themselves stay for the next game.
    void OnGameEnd();

    // An effect of that full asset path ("Assets/ABData/Effects/..."), shown, moved to position when
    // setPos, and taken back after destroyTime seconds by a countdown of this use alone. Its path's
    // pool is made on first use and its object on the entry's first use; the entry comes back without
    // an object when the template cannot be made. The caller may parent the object.
    std::shared_ptr<EftPoolObj> GenerateEft(const std::string& path, const glm::vec3& position, bool setPos,
                                            float destroyTime);
    // Takes back, unparented, the use of an effect that a boxed EftPoolParam names, and ends that use's
    // countdown; an effect already back, or out again for a later use, is left alone.
    void DespawnEft(const std::any& param);
    // A bullet of the request's row, placed at its start and armed; its id's pool is made on first use
    // and its entry's bullet on the entry's first use. Null when no bullet row has the id; the entry
    // comes back without a bullet when the template cannot be made.
    std::shared_ptr<BulletPoolObj> GenerateBullet(const BulletGenerData& data);
    // Takes back a bullet that still exists into the pool of its id; anything else is left alone.
    void DespawnBullet(const std::string& bulletID, const std::shared_ptr<BulletPoolObj>& obj);

    // The coin round's pools, one per coin kind, keyed by the kind's template name. A pool is made with
    // its capacity when missing (a pool made earlier keeps its own) and emptied.
    void InitBattleCoinPoolMgr(const std::string& key, int capacity);
    // A new hidden coin copied from the template into the kind's pool; null without that pool.
    std::shared_ptr<BattleCoinPoolObj> InjectCoinPoolObj(const std::string& key, engine::GameObject* prefab);
    // A coin of the kind, still hidden for the coin round to show and push; one is copied from the
    // template when the entry has none. Null without the kind's pool.
    std::shared_ptr<BattleCoinPoolObj> SpawnBattleCoin(const std::string& key, engine::GameObject* prefab);
    // Takes a coin that still exists back into its kind's pool; anything else is left alone.
    void DespawnBattleCoin(const std::shared_ptr<BattleCoinPoolObj>& poolObj);

    // One bullet pool per bullet id, made on first use and kept for the run.
    std::map<std::string, std::unique_ptr<BulletPoolMgr>, std::less<>> bulletPoolMgrsDic;
    // One effect pool per full asset path, made on first use and kept for the run.
    std::map<std::string, std::unique_ptr<EftPoolMgr>, std::less<>> eftPoolMgrsDic;
    // One coin pool per coin kind, made by the coin round and kept for the run.
    std::map<std::string, std::unique_ptr<BattleCoinPoolMgr>, std::less<>> battlCoinMgrsDic;
    // The sound file names (below "Assets/ABData/Audios/") and effect paths (below
    // "Assets/ABData/Effects/") a battle preloads, each once, in the order Init found them.
    std::vector<std::string> audioPathsDic;
    std::vector<std::string> effectPathsDic;
    // The pool of dropped diamonds, shared by the whole run.
    static inline DiamondPoolMgr diamondPoolMgr{kDiamondCapacity};
    // The navigation paths the AI borrows for its path queries, shared by the whole run.
    static inline NavMeshPoolMgr navMeshPathMgr{kNavMeshPathCapacity};
    // DespawnEft bound to this collection: every effect countdown's callback.
    Framework::CountdownCallback DespawnEftAction =
        Framework::CountdownCallback::Bind<&PoolMgrCollection::DespawnEft>(this);
    // How many objects the preload has made so far for the current bullet id, effect and sound.
    int curBulletGenerCount = 0;
    int curEftGenerCount = 0;
    int curAudioGenerCount = 0;

    // Makes one idle object for a key and answers the capacity of the key's pool, or 0 when nothing
    // could be made for the key (a missing template), which ends the key at once.
    using Inject = std::function<int(const std::string& key)>;

    // Fills the pools of the keys in turn, injecting one object at a time into the current key's pool
    // until count reaches its capacity. Each batch of at most perFrame injections waits for the end of
    // a frame, so no frame makes more than one batch.
    static engine::Task PreLoadInBatches(std::vector<std::string> keys, int perFrame, int& count,
                                         Inject inject);

private:
    // The effect pool of a path, made with effectPoolCapacity when missing.
    EftPoolMgr& EftPool(const std::string& path);
    // The bullet pool of an id, made with bulletPoolCapacity when missing.
    BulletPoolMgr& BulletPool(const std::string& bulletID);
    // Gives an entry without a live object one made from the path's template.
    static void MakeEft(EftPoolObj& entry, const std::string& path);
    // Gives an entry without a live bullet one made from the bullet template; false when none could be.
    static bool MakeBullet(BulletPoolObj& entry, const std::string& prefab);
    // Gives an entry without a live coin a hidden copy of the template, of that kind.
    static void MakeCoin(BattleCoinPoolObj& entry, const std::string& key, engine::GameObject* prefab);
};

} // namespace Zor
