#include "support/ShippedArena.h"

#include "data/docs/LoadSaveSystem.h"
#include "game/Main.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The creation step of the shipped start scene on a first launch: an empty data folder each time, so
// every document starts afresh and is written once; the tables, managers, configurations, pools and
// screens are all made again.
void BM_CreationStepFromAnEmptyDataFolder(benchmark::State& state) {
    if (!bench::OpenShippedContent("game-boot", 0.02f)) {
        state.SkipWithError("the shipped content is missing");
        return;
    }
    auto text = engine::Assets::source()->ReadScene("Launch");
    if (!text) {
        state.SkipWithError("the start scene is missing");
        return;
    }
    const nlohmann::json launch = nlohmann::json::parse(*text);
    const std::filesystem::path saves = engine::Application::persistentDataPath() / "UserFiles";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        std::filesystem::remove_all(saves);
        Framework::LoadSaveSystem::Setup();
        state.ResumeTiming();
        engine::ObjectTree::BuildScene(launch, engine::Runtime::Get().activeScene(), "Launch");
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

} // namespace

BENCHMARK_MAIN();
