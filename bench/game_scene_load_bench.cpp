// Loading the shipped fighter arena for a battle: the scene built from its file, then every pool
// preloaded the way a battle's initialisation does it, a bounded batch a frame, with the arena running
// its frames meanwhile. Measured from the start of the build to the frame the preload ends, once with
// the content bundles opened afresh (the first battle of a run) and once with them already open (any
// later battle).
#include "framework/audio/AudioMgr.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"
#include "engine/task/Coroutine.h"

#include "bench/support/ArenaScope.h"
#include "bench/support/ShippedArena.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr float kStep = 0.02f;
// The game's frame.
constexpr float kFrame = 1.0f / 60;
// Far more frames than the preload of the shipped content takes.
constexpr int kMaxFrames = 2000;

// The idle objects of every pool once the preload is over, and the frames it took.
struct Loaded {
    int frames = 0;
    int pooled = 0;
};

template <class Pools> int IdleIn(const Pools& byKey) {
    int idle = 0;
    for (const auto& [key, pool] : byKey) {
        idle += pool->idleCount();
    }
    return idle;
}

// Builds the arena into an empty runtime and preloads its pools; nothing when either fails.
std::optional<Loaded> LoadArena(const nlohmann::json& tree) {
    if (!engine::ObjectTree::BuildScene(tree, engine::Runtime::Get().activeScene(), bench::kFighterArena)) {
        return std::nullopt;
    }
    Zor::Main* main = Zor::Main::Instance.get();
    Zor::PoolMgrCollection* pools = main ? main->poolMgrCollection : nullptr;
    if (!pools) {
        return std::nullopt;
    }
    pools->Init();
    const engine::Coroutine preload = pools->StartCoroutine(pools->PreLoadBattle());
    Loaded loaded;
    for (; preload.IsRunning() && loaded.frames < kMaxFrames; ++loaded.frames) {
        engine::Runtime::Get().Frame(kFrame);
    }
    if (preload.IsRunning()) {
        return std::nullopt;
    }
    loaded.pooled = IdleIn(pools->bulletPoolMgrsDic) + IdleIn(pools->eftPoolMgrsDic) +
                    IdleIn(Framework::AudioMgr::clipPoolMgrsDic) +
                    Zor::PoolMgrCollection::diamondPoolMgr.idleCount();
    return loaded;
}

// The arena gone, with everything the last load left in the pools.
void Unload() {
    engine::Runtime::Reset();
    engine::PhysicsWorld::Reset();
    Framework::AudioMgr::Reset();
    Zor::PoolMgrCollection::diamondPoolMgr.Clear();
}

void Run(benchmark::State& state, bool freshBundles) {
    bench::ArenaScope scope;
    std::optional<nlohmann::json> tree;
    // The tables are loaded once, as at the game's start-up; the first build only loads them.
    if (!bench::OpenShippedContent("scene-load", kStep) || !(tree = bench::ShippedArenaTree()) ||
        !bench::BuildArena(*tree)) {
        state.SkipWithError("the shipped arena did not load: build the shipped_content target");
        return;
    }
    Loaded last;
    for (auto _ : state) {
        state.PauseTiming();
        Unload();
        if (freshBundles && !bench::OpenShippedContent("scene-load", kStep)) {
            state.SkipWithError("the shipped content did not open again");
            return;
        }
        state.ResumeTiming();
        const std::optional<Loaded> loaded = LoadArena(*tree);
        if (!loaded) {
            state.SkipWithError("the arena or its preload did not finish");
            return;
        }
        last = *loaded;
    }
    Unload();
    state.counters["preload_frames"] = last.frames;
    state.counters["pooled_objects"] = last.pooled;
}

void BM_ArenaLoadFirstBattle(benchmark::State& state) {
    Run(state, true);
}
void BM_ArenaLoadLaterBattle(benchmark::State& state) {
    Run(state, false);
}

} // namespace

BENCHMARK(BM_ArenaLoadFirstBattle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArenaLoadLaterBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
