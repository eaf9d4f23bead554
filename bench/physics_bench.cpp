// The physics layer against Bullet stepped directly, and the cost of scene queries.
#include "bench/support/AllocationCounter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/ObjectTree.h"
#include "tests/engine/physics/ContentSource.h"

#include "bench/support/ArenaScope.h"
#include "bench/support/DirectWorld.h"
#include <array>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kQueryRagdolls = 10;
constexpr int kSteps = 1000;
// Steps that bring a fresh arena past its first contacts and buffer growth before a steady step.
constexpr int kWarmUpSteps = 200;
constexpr int kQueries = 10000;
constexpr float kStep = 0.02f;

// The test arena with test ragdolls standing on it in rows of five, the rows centred on the floor.
bool BuildArena(int ragdolls) {
    Log::SetQuiet(true);
    Runtime::Reset();
    PhysicsWorld::Reset();
    LayerMask::ResetNames();
    Time::SetFixedDeltaTime(kStep);
    Assets::SetSource(std::make_unique<ContentSource>());
    if (!Physics::LoadSettings("Assets/ABData/Settings/Physics.json")) {
        return false;
    }
    auto scene = Assets::source()->ReadScene("PhysicsTestArena");
    auto prefab = Assets::LoadPrefab("Assets/ABData/Prefabs/Test/TestRagdoll");
    if (!scene || !prefab ||
        !ObjectTree::BuildScene(nlohmann::json::parse(*scene), Runtime::Get().activeScene(),
                                "PhysicsTestArena")) {
        return false;
    }
    const int rows = (ragdolls + 4) / 5;
    for (int i = 0; i < ragdolls; ++i) {
        glm::vec3 at(-10 + 4.0f * static_cast<float>(i % 5), 0.02f,
                     6.0f * static_cast<float>(i / 5) - 3.0f * static_cast<float>(rows - 1));
        Instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
    }
    Physics::SyncTransforms();
    return true;
}

void BM_RagdollsThroughTheLayer(benchmark::State& state) {
    bench::ArenaScope scope;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BuildArena(static_cast<int>(state.range(0)))) {
            state.SkipWithError("content missing");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            Runtime::Get().Frame(kStep);
        }
    }
    state.counters["per_step_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSteps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_RagdollsOnBulletDirectly(benchmark::State& state) {
    bench::ArenaScope scope;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BuildArena(static_cast<int>(state.range(0)))) {
            state.SkipWithError("content missing");
            return;
        }
        auto direct = std::make_unique<bench::DirectWorld>(PhysicsWorld::Get().native());
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            direct->Step(kStep);
        }
        state.PauseTiming();
        direct.reset();
        state.ResumeTiming();
    }
    state.counters["per_step_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSteps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// A steady physics step of the arena makes no heap allocation: every buffer it needs has grown to
// size during the warm-up and is reused.
void BM_SteadyStepAllocations(benchmark::State& state) {
    bench::ArenaScope scope;
    if (!BuildArena(static_cast<int>(state.range(0)))) {
        state.SkipWithError("content missing");
        return;
    }
    for (int i = 0; i < kWarmUpSteps; ++i) {
        Runtime::Get().Frame(kStep);
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope counted;
        world.OnFixedStep(kStep);
        allocations += counted.Allocations();
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) {
        const std::string message = std::to_string(allocations) + " allocations in " +
                                    std::to_string(state.iterations()) + " steady physics steps";
        state.SkipWithError(message.c_str());
    }
}

// One step of the arena followed by 10,000 queries of one kind from seeded random places.
template <class Query> void RunQueries(benchmark::State& state, const Query& query) {
    bench::ArenaScope scope;
    if (!BuildArena(kQueryRagdolls)) {
        state.SkipWithError("content missing");
        return;
    }
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(-25, 25);
    std::uniform_real_distribution<float> height(0.2f, 5);
    std::vector<glm::vec3> points(kQueries);
    for (glm::vec3& point : points) {
        point = {across(random), height(random), across(random)};
    }
    int found = 0;
    for (auto _ : state) {
        Runtime::Get().Frame(kStep);
        for (const glm::vec3& point : points) {
            found += query(point);
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_StepAndRaycasts(benchmark::State& state) {
    std::array<RaycastHit, 8> hits;
    RunQueries(state, [&hits](const glm::vec3& point) {
        return Physics::RaycastNonAlloc(point, {0.3f, -1, 0.2f}, hits, 20, Physics::kAllLayers);
    });
}

void BM_StepAndOverlaps(benchmark::State& state) {
    std::array<Collider*, 16> found;
    RunQueries(state, [&found](const glm::vec3& point) {
        return Physics::OverlapSphereNonAlloc(point, 0.8f, found, Physics::kAllLayers);
    });
}

BENCHMARK(BM_RagdollsThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10)->Arg(40);
BENCHMARK(BM_RagdollsOnBulletDirectly)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10)->Arg(40);
BENCHMARK(BM_SteadyStepAllocations)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Arg(10)->Arg(40);
BENCHMARK(BM_StepAndRaycasts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAndOverlaps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
