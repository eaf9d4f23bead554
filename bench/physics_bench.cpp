// The physics layer's step of the shipped fighters against the same fighters built on Bullet alone, a
// steady step's allocations, and the cost of scene queries.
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
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "tests/engine/physics/ContentSource.h"

#include "bench/support/ArenaScope.h"
#include "bench/support/Circling.h"
#include "bench/support/FighterRows.h"
#include "bench/support/RawFighterRun.h"
#include "bench/support/ThreadClock.h"

#include <algorithm>
#include <array>
#include <btBulletDynamicsCommon.h>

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
// Fighter runs: steps into their stride before the measured ones.
constexpr int kFighterWarmUpSteps = 100;
constexpr int kFighterSteps = 500;
// Steps that bring a fresh arena past its first contacts and buffer growth before a steady step.
constexpr int kWarmUpSteps = 200;
constexpr int kQueries = 10000;
constexpr float kStep = 0.02f;

// What shows that two runs stepped alike, taken after the last step.
struct RunFigures {
    float lowestRoot = 0;
    int pairs = 0;
    int points = 0;
};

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

// What the fighters do while the world steps.
enum class Motion { Standing, Walking };

// Times the physics world's own steps within the frame, in the thread's processor time: it takes the
// world's place among the runtime's systems, so the frame runs as it would, and only the step is on the
// clock.
class TimedWorldStep final : public System {
public:
    TimedWorldStep() {
        Runtime::Get().RemoveSystem(&PhysicsWorld::Get());
        Runtime::Get().AddSystem(this);
    }
    ~TimedWorldStep() override { Runtime::Get().RemoveSystem(this); }
    TimedWorldStep(const TimedWorldStep&) = delete;
    TimedWorldStep& operator=(const TimedWorldStep&) = delete;

    void OnFixedStep(float step) override {
        const double start = bench::ThreadSeconds();
        PhysicsWorld::Get().OnFixedStep(step);
        seconds_ += bench::ThreadSeconds() - start;
    }
    double seconds() const { return seconds_; }

private:
    double seconds_ = 0;
};

// That many shipped fighters on the emptied arena, their controllers stepped as the spawning manager
// steps them; walking, each turns its circle. Returns the seconds of the world's steps alone over the
// measured frames, or a negative number when the arena did not build.
double GameSteps(int count, Motion motion, RunFigures& figures) {
    std::vector<Zor::Role*> fighters;
    if (!bench::BuildFighterRows("physics", kStep, count, fighters)) {
        return -1;
    }
    auto frame = [&fighters, motion](int step) {
        for (size_t i = 0; i < fighters.size(); ++i) {
            if (motion == Motion::Walking) {
                const glm::vec3 way = bench::CirclingDirection(i, step, kStep);
                fighters[i]->rInput->SetOuterInput(way.x, way.z);
            }
            fighters[i]->OnUpdate();
            fighters[i]->OnFixedUpdate();
        }
        Runtime::Get().Frame(kStep);
    };
    for (int i = 0; i < kFighterWarmUpSteps; ++i) {
        frame(i);
    }
    TimedWorldStep timed;
    for (int i = 0; i < kFighterSteps; ++i) {
        frame(kFighterWarmUpSteps + i);
    }
    figures.lowestRoot = 1e9f;
    for (const Zor::Role* fighter : fighters) {
        figures.lowestRoot = std::min(figures.lowestRoot, fighter->rCurPosRoot->position().y);
    }
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().native();
    figures.pairs = world.getPairCache()->getNumOverlappingPairs();
    figures.points = 0;
    for (int m = 0; m < world.getDispatcher()->getNumManifolds(); ++m) {
        figures.points += world.getDispatcher()->getManifoldByIndexInternal(m)->getNumContacts();
    }
    return timed.seconds();
}

// The same fighters read from the template and built on Bullet alone, in the same places and motion.
double RawSteps(int count, Motion motion, RunFigures& figures) {
    const std::optional<bench::RawRun> run = bench::RunRawFighters(
        bench::FighterTemplates(count), motion == Motion::Walking, kFighterWarmUpSteps, kFighterSteps, kStep);
    if (!run) {
        return -1;
    }
    figures.lowestRoot = run->lowestRoot;
    figures.pairs = run->pairs;
    figures.points = run->points;
    return run->seconds;
}

// The game's physics step of that many shipped fighters (range 0) standing or walking (range 1: 0 or
// 1) against the same fighters on Bullet alone, the two taken in turn in each iteration so that both
// meet the same load of a shared machine. The counters give both steps, their ratio, and what shows
// that the two ran alike: the lowest root (nobody fell), the broadphase pairs and contact points.
void BM_PhysicsStepOverRawBullet(benchmark::State& state) {
    bench::ArenaScope scope;
    const int count = static_cast<int>(state.range(0));
    const Motion motion = state.range(1) != 0 ? Motion::Walking : Motion::Standing;
    double game = 0;
    double raw = 0;
    RunFigures gameFigures;
    RunFigures rawFigures;
    for (auto _ : state) {
        const double gameSeconds = GameSteps(count, motion, gameFigures);
        const double rawSeconds = RawSteps(count, motion, rawFigures);
        if (gameSeconds < 0 || rawSeconds < 0) {
            state.SkipWithError("shipped content missing: build the shipped_content target");
            return;
        }
        game += gameSeconds;
        raw += rawSeconds;
        state.SetIterationTime(gameSeconds);
    }
    const double steps = static_cast<double>(state.iterations()) * kFighterSteps;
    state.counters["game_step_us"] = game * 1e6 / steps;
    state.counters["raw_step_us"] = raw * 1e6 / steps;
    state.counters["game_over_raw"] = raw > 0 ? game / raw : 0;
    state.counters["game_lowest_root"] = gameFigures.lowestRoot;
    state.counters["raw_lowest_root"] = rawFigures.lowestRoot;
    state.counters["game_pairs"] = gameFigures.pairs;
    state.counters["raw_pairs"] = rawFigures.pairs;
    state.counters["game_points"] = gameFigures.points;
    state.counters["raw_points"] = rawFigures.points;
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

BENCHMARK(BM_PhysicsStepOverRawBullet)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->ArgsProduct({{10, 20, 40}, {0, 1}});
BENCHMARK(BM_SteadyStepAllocations)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Arg(10)->Arg(40);
BENCHMARK(BM_StepAndRaycasts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAndOverlaps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
