/*
 * Times the engine's frame dispatch, coroutine resumes, tweens and prefab instantiation. The
 * benchmarks share the one global Runtime, so each resets it before building its scene and again
 * when done, leaving no objects for the next to step. Scene setup sits outside the timed loops,
 * apart from the prefab instances, whose creation is the thing measured.
 */
#include "bench/support/AllocationReport.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kBehaviours = 10000;

// Each callback is a single increment, so the measured time is nearly all the cost of reaching it.
// A frame with one fixed step adds three to ticks.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    float speed = 1;
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void Fields(FieldVisitor& v) override { v("speed", speed); }
};

} // namespace

ENGINE_REGISTER_COMPONENT(Ticker)

namespace {

// One frame with one fixed step, through the engine's dispatch.
void BM_FrameDispatch(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < kBehaviours; ++i) {
        GameObject::Create("ticker")->AddComponent<Ticker>();
    }
    // The first frame runs untimed, which keeps one-time work on fresh components out of the
    // figures.
    Runtime::Get().Frame(0.02f);
    for (auto _ : state) {
        Runtime::Get().Frame(0.02f);
    }
    // One item is one behaviour's whole frame, all three callbacks together.
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Runtime::Reset();
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

// The same three steps as plain virtual calls over the same objects: the floor the dispatch is held to.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Runtime::Reset();
    // Held as base pointers so that the calls below stay virtual.
    std::vector<Component*> components;
    for (int i = 0; i < kBehaviours; ++i) {
        components.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
    }
    for (auto _ : state) {
        for (Component* component : components) {
            component->FixedUpdate();
        }
        for (Component* component : components) {
            component->Update();
        }
        for (Component* component : components) {
            component->LateUpdate();
        }
        // Makes the compiler treat the ticks as observed, so the increments can't be dropped or
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Runtime::Reset();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

class Host : public Behaviour {};

// The suspended coroutine keeps the reference, not a copy, so the counter must outlive every
// resume.
Task Forever(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

void BM_ResumeSuspendedTasks(benchmark::State& state) {
    Runtime::Reset();
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < kBehaviours; ++i) {
        host->StartCoroutine(Forever(resumes));
    }
    for (auto _ : state) {
        // The tasks wait for a frame rather than for time, so a zero step still resumes them.
        Runtime::Get().Frame(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Runtime::Reset();
}
BENCHMARK(BM_ResumeSuspendedTasks)->Unit(benchmark::kMicrosecond);

// Frames of a screen's worth of looping tweens, the way a menu keeps its icons moving: once warm they
// allocate nothing.
void BM_FrameWithLoopingTweens(benchmark::State& state) {
    constexpr int kTweens = 200;
    Runtime::Reset();
    for (int i = 0; i < kTweens; ++i) {
        Transform* icon = GameObject::Create("icon")->transform();
        // Durations run from 0.5 s to 2.49 s, so the tweens don't all turn around in the same
        // frame.
        Tweens::LocalMove(icon, {0, 1, 0}, 0.5f + 0.01f * static_cast<float>(i))
            ->SetLoops(-1, Tween::LoopType::Yoyo);
    }
    for (int i = 0; i < 3; ++i) {
        Runtime::Get().Frame(1.0f / 60);
    }
    // Opened after the warm-up frames, so creating the icons and tweens isn't counted.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        Runtime::Get().Frame(1.0f / 60);
    }
    bench::ReportAllocations(state, allocations, "a frame of running tweens allocates");
    state.SetItemsProcessed(state.iterations() * kTweens);
    TweenSystem::Get().Clear();
    Runtime::Reset();
}
BENCHMARK(BM_FrameWithLoopingTweens)->Unit(benchmark::kMicrosecond);

// A 20-object prefab: a root with a body of 19 parts, each with one component.
Prefab TwentyObjectPrefab() {
    nlohmann::json parts = nlohmann::json::array();
    for (int i = 0; i < 19; ++i) {
        // The additional braces around the component make a one-element array; without them
        // nlohmann would read the pairs as a plain object.
        parts.push_back({{"name", "Part" + std::to_string(i)},
                         {"position", {0, i * 0.1, 0}},
                         {"components", {{{"type", "Ticker"}, {"speed", i}}}}});
    }
    return Prefab{"bench.prefab",
                  {{"name", "Fighter"}, {"components", {{{"type", "Ticker"}}}}, {"children", parts}}};
}

void BM_InstantiatePrefab(benchmark::State& state) {
    Runtime::Reset();
    Prefab prefab = TwentyObjectPrefab();
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(Instantiate(prefab));
        // Caps the scene at 256 instances, or 5,120 objects, with the teardown untimed. The
        // pointers are dropped along with the world they belong to.
        if (made.size() == 256) {
            state.PauseTiming();
            Runtime::Reset();
            made.clear();
            state.ResumeTiming();
        }
    }
    Runtime::Reset();
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Set before any benchmark runs, so log output doesn't mix with the results or add to the
    // timings.
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
