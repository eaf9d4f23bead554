/*
 * Takes a snapshot of live objects, bundles, pools, countdowns and listeners, and prints snapshots
 * as rows of a table so that growth over many games can be seen. Read walks the persistent and the
 * active scene, then asks the resource loader, the pools and the game's managers. Fields ties each
 * counter's name to its member; Header, Row and Name all go through it, which keeps titles and
 * values in the same order. RootsGrown compares two snapshots by the names of their root objects.
 */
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

#include <iomanip>
#include <sstream>
#include <string_view>

namespace Zor {
namespace {

// Adds a keyed collection of pools to the pool and idle counts.
template <class Map> void AddPools(const Map& pools, SoakCounts& counts) {
    // An entry with a null pool still counts as a pool but adds nothing to the idle objects.
    for (const auto& [key, pool] : pools) {
        ++counts.pools;
        counts.idlePooled += pool ? static_cast<size_t>(pool->idleCount()) : 0;
    }
}

// Adds the object, its descendants and all their components to the two counts.
void AddTree(const engine::GameObject& object, size_t& objects, size_t& components) {
    // Recurses depth first: an object with 3 components and two leaf children with 1 each adds 3
    // objects and 5 components.
    ++objects;
    std::vector<engine::Component*> own;
    object.GetComponents(own);
    components += own.size();
    for (const engine::Transform* child : object.transform()->children()) {
        AddTree(*child->gameObject(), objects, components);
    }
}

// A column of the counts' table is as wide as its name.
int Width(const SoakCounts::Field& field) {
    // setw sets a minimum, so a number longer than its title pushes the row wider instead of being
    // cut.
    return static_cast<int>(std::string_view(field.name).size());
}

void AddScene(const engine::Scene& scene, size_t& objects, size_t& components) {
    for (const engine::GameObject* root : scene.GetRootGameObjects()) {
        AddTree(*root, objects, components);
    }
}

} // namespace

// The caller passes the same set to successive calls. Hashes are only added to it, so bundlesMet
// counts the different bundles seen loaded at any reading, while bundles counts those loaded now.
// One loaded and released between two readings is missed.
SoakCounts SoakCounts::Read(std::set<uint32_t>& met) {
    SoakCounts counts;
    engine::Runtime& runtime = engine::Runtime::Get();
    AddScene(runtime.persistentScene(), counts.keptObjects, counts.keptComponents);
    for (const engine::GameObject* root : runtime.persistentScene().GetRootGameObjects()) {
        // The prefix keeps a persistent root apart from a scene root of the same name. Roots
        // sharing a name add up under one entry.
        ++counts.roots["kept " + root->name];
    }
    for (const engine::GameObject* root : runtime.activeScene().GetRootGameObjects()) {
        ++counts.roots[root->name];
    }
    AddScene(runtime.activeScene(), counts.sceneObjects, counts.sceneComponents);
    counts.behaviours = engine::Runtime::Get().liveBehaviourCount();
    counts.bundles = Framework::ResourcesLoader::LoadedBundleCount();
    for (const auto& [hash, record] : Framework::ResourcesLoader::rcDic()) {
        // The dictionary can hold a record whose bundle is not loaded, so its entries alone do not
        // count as met.
        if (Framework::ResourcesLoader::IsBundleLoaded(hash)) {
            met.insert(hash);
        }
    }
    counts.bundlesMet = met.size();
    AddPools(Framework::AudioMgr::clipPoolMgrsDic, counts);
    // These two pools are static members outside the keyed collections; their idle objects are
    // added, but the number of pools is not raised for them.
    counts.idlePooled += static_cast<size_t>(PoolMgrCollection::diamondPoolMgr.idleCount()) +
                         static_cast<size_t>(PoolMgrCollection::navMeshPathMgr.idleCount());
    const Main* main = Main::Instance.get();
    // Without a running game the snapshot ends here, with the scene, bundle and audio pool counts
    // already filled in.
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

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A new counter needs a row here, or it is left out of the table and Name answers "?" for it.
const std::vector<SoakCounts::Field>& SoakCounts::Fields() {
    static const std::vector<Field> fields{
        {"keptObjects", &SoakCounts::keptObjects},
        {"keptComponents", &SoakCounts::keptComponents},
        {"sceneObjects", &SoakCounts::sceneObjects},
        {"sceneComponents", &SoakCounts::sceneComponents},
        {"behaviours", &SoakCounts::behaviours},
        {"bundles", &SoakCounts::bundles},
        {"bundlesMet", &SoakCounts::bundlesMet},
        {"countdowns", &SoakCounts::countdowns},
        {"pools", &SoakCounts::pools},
        {"idlePooled", &SoakCounts::idlePooled},
        {"eventListeners", &SoakCounts::eventListeners},
        {"gameEndListeners", &SoakCounts::gameEndListeners},
    };
    return fields;
}

const char* SoakCounts::Name(size_t SoakCounts::*member) {
    for (const Field& field : Fields()) {
        if (field.member == member) {
            return field.name;
        }
    }
    return "?";
}

// Lists only names with more roots than before, taking a name that is new as 0: going from 2 to 5
// gives "2->5" on its own line. Names that shrank or vanished are left out, and an empty result
// means that nothing grew.
std::string SoakCounts::RootsGrown(const SoakCounts& before) const {
    std::string grown;
    for (const auto& [name, count] : roots) {
        const auto earlier = before.roots.find(name);
        const size_t was = earlier == before.roots.end() ? 0 : earlier->second;
        if (count > was) {
            grown += "\n  " + name + " " + std::to_string(was) + "->" + std::to_string(count);
        }
    }
    return grown;
}

std::string SoakCounts::Header() {
    std::ostringstream line;
    // The widths 4, 8 and 6 must match those in Row, or the titles no longer stand above their
    // values.
    line << "[soak] " << std::setw(4) << "game" << std::setw(8) << "played" << std::setw(6) << "fight";
    for (const Field& field : Fields()) {
        line << ' ' << std::setw(Width(field)) << field.name;
    }
    return line.str();
}

std::string SoakCounts::Row(int game, double played, double fight, const SoakCounts& counts) {
    std::ostringstream line;
    // Fixed notation with no decimals rounds the two times to whole numbers, so 12.6 prints as 13.
    // The width has to be given again for each value, because setw applies only to the next one.
    line << "[soak] " << std::setw(4) << game << std::fixed << std::setprecision(0) << std::setw(8) << played
         << std::setw(6) << fight;
    for (const Field& field : Fields()) {
        line << ' ' << std::setw(Width(field)) << counts.*field.member;
    }
    return line.str();
}

} // namespace Zor
