#include "SoakCounts.h"

#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "game/pools/BattleCoinPoolMgr.h"
#include "game/pools/BulletPoolMgr.h"
#include "game/pools/EftPoolMgr.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Zor {
namespace {

// Adds a keyed collection of pools to the pool and idle counts.
template <class Map> void AddPools(const Map& pools, SoakCounts& counts) {
    for (const auto& [key, pool] : pools) {
        ++counts.pools;
        counts.idlePooled += pool ? static_cast<size_t>(pool->idleCount()) : 0;
    }
}

// Adds the object, its descendants and all their components to the two counts.
void AddTree(const engine::GameObject& object, size_t& objects, size_t& components) {
    ++objects;
    std::vector<engine::Component*> own;
    object.GetComponents(own);
    components += own.size();
    for (const engine::Transform* child : object.transform()->children()) {
        AddTree(*child->gameObject(), objects, components);
    }
}

void AddScene(const engine::Scene& scene, size_t& objects, size_t& components) {
    for (const engine::GameObject* root : scene.GetRootGameObjects()) {
        AddTree(*root, objects, components);
    }
}

} // namespace

SoakCounts SoakCounts::Read() {
    SoakCounts counts;
    engine::Runtime& runtime = engine::Runtime::Get();
    AddScene(runtime.persistentScene(), counts.keptObjects, counts.keptComponents);
    AddScene(runtime.activeScene(), counts.sceneObjects, counts.sceneComponents);
    counts.behaviours = engine::Runtime::Get().liveBehaviourCount();
    counts.bundles = Framework::ResourcesLoader::LoadedBundleCount();
    AddPools(Framework::AudioMgr::clipPoolMgrsDic, counts);
    counts.idlePooled += static_cast<size_t>(PoolMgrCollection::diamondPoolMgr.idleCount()) +
                         static_cast<size_t>(PoolMgrCollection::navMeshPathMgr.idleCount());
    const Main* main = Main::Instance.get();
    if (!main) {
        return counts;
    }
    counts.countdowns = main->countdownHelper ? main->countdownHelper->LiveCount() : 0;
    if (const PoolMgrCollection* pools = main->poolMgrCollection) {
        AddPools(pools->bulletPoolMgrsDic, counts);
        AddPools(pools->eftPoolMgrsDic, counts);
        AddPools(pools->battlCoinMgrsDic, counts);
    }
    counts.eventListeners = main->eventMgr ? main->eventMgr->ListenerCount() : 0;
    counts.gameEndListeners = main->GameEndAction.ListenerCount();
    return counts;
}

const std::vector<SoakCounts::Field>& SoakCounts::Fields() {
    static const std::vector<Field> fields{
        {"keptObjects", &SoakCounts::keptObjects},
        {"keptComponents", &SoakCounts::keptComponents},
        {"sceneObjects", &SoakCounts::sceneObjects},
        {"sceneComponents", &SoakCounts::sceneComponents},
        {"behaviours", &SoakCounts::behaviours},
        {"bundles", &SoakCounts::bundles},
        {"countdowns", &SoakCounts::countdowns},
        {"pools", &SoakCounts::pools},
        {"idlePooled", &SoakCounts::idlePooled},
        {"eventListeners", &SoakCounts::eventListeners},
        {"gameEndListeners", &SoakCounts::gameEndListeners},
    };
    return fields;
}

std::ostream& operator<<(std::ostream& out, const SoakCounts& counts) {
    for (const SoakCounts::Field& field : SoakCounts::Fields()) {
        out << ' ' << field.name << '=' << counts.*field.member;
    }
    return out;
}

} // namespace Zor
