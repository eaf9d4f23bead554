#include "support/ArenaScope.h"
#include "support/ShippedArena.h"

#include "data/docs/LoadSaveSystem.h"
#include "framework/scenes/SceneMgr.h"
#include "game/Main.h"

#include "engine/net/Network.h"
#include "engine/platform/Platform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

constexpr float kStep = 0.02f;
// More frames than the first scene's load and the start of its game take.
constexpr int kMaxFrames = 3000;

// The shipped start scene's tree; none when the shipped content is missing.
std::optional<nlohmann::json> LaunchTree(const char* benchName) {
    if (!bench::OpenShippedContent(benchName, kStep)) {
        return std::nullopt;
    }
    auto text = engine::Assets::source()->ReadScene("Launch");
    if (!text) {
        return std::nullopt;
    }
    return nlohmann::json::parse(*text);
}

// An empty data folder and runtime, as on a first launch: every document starts afresh and is written
// once; the tables, managers, configurations, pools and screens are all made again. A load the last
// run left pending is let finish first: the scene switcher outlives the run and would refuse the next.
void FirstLaunch() {
    for (int i = 0; i < kMaxFrames && Framework::SceneMgr::isLoading(); ++i) {
        engine::Runtime::Get().Frame(kStep);
    }
    engine::Runtime::Reset();
    std::filesystem::remove_all(engine::Application::persistentDataPath() / "UserFiles");
    Framework::LoadSaveSystem::Setup();
}

// The creation step of the shipped start scene on a first launch.
void BM_CreationStepFromAnEmptyDataFolder(benchmark::State& state) {
    bench::ArenaScope scope;
    const std::optional<nlohmann::json> launch = LaunchTree("game-boot");
    if (!launch) {
        state.SkipWithError("the shipped start scene is missing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FirstLaunch();
        state.ResumeTiming();
        engine::ObjectTree::BuildScene(*launch, engine::Runtime::Get().activeScene(), "Launch");
        const Zor::Main* main = Zor::Main::Instance.get();
        if (!main || !main->created()) {
            state.SkipWithError("the creation step failed");
            break;
        }
        benchmark::DoNotOptimize(main);
    }
    engine::Runtime::Reset();
    std::filesystem::remove_all(engine::Application::persistentDataPath());
}
BENCHMARK(BM_CreationStepFromAnEmptyDataFolder)->Unit(benchmark::kMillisecond);

// A new player's start-up: the creation step, then the first scene (the tutorial's fight) loaded
// and its game started, frame by frame. The network is held unreachable, so the game's own road
// stops at its network check before the consent step and the timed logo; the first scene's load
// starts as the logo's end would start it.
void BM_StartUpToTheFirstSceneFromAnEmptyDataFolder(benchmark::State& state) {
    bench::ArenaScope scope;
    const std::optional<nlohmann::json> launch = LaunchTree("game-start");
    if (!launch) {
        state.SkipWithError("the shipped start scene is missing");
        return;
    }
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FirstLaunch();
        // The emptied runtime's frame has lost input, animation, audio and rendering.
        engine::Platform::RegisterSystems();
        state.ResumeTiming();
        engine::ObjectTree::BuildScene(*launch, engine::Runtime::Get().activeScene(), "Launch");
        Zor::Main* main = Zor::Main::Instance.get();
        if (!main || !main->created() || !main->StartLoadScene(Zor::GameType::NormalFight, false)) {
            state.SkipWithError("the creation step or the first scene's load failed");
            break;
        }
        frames = 0;
        for (; frames < kMaxFrames && (!main->isStartGame || main->loadingScene); ++frames) {
            engine::Runtime::Get().Frame(kStep);
            main = Zor::Main::Instance.get();
            if (!main) {
                break;
            }
        }
        if (!main || !main->isStartGame || Zor::Main::CurGameType() != Zor::GameType::NormalFight) {
            state.SkipWithError("the first scene's game did not start");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.counters["simulated_s"] = frames * kStep;
    FirstLaunch();
    engine::Network::SetReachabilityOverride(std::nullopt);
    std::filesystem::remove_all(engine::Application::persistentDataPath());
}
BENCHMARK(BM_StartUpToTheFirstSceneFromAnEmptyDataFolder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
