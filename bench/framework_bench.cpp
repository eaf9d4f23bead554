#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every allocation of the program, so a benchmark can show that its steady state makes none.
std::atomic<long> allocations{0};

} // namespace

// Out of line, so the compiler never pairs an inlined delete with the malloc inside operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kCountdowns = 10000;
constexpr float kFrame = 1 / 60.0f;
constexpr int kWarmUpPasses = 3600;

// Counts the callbacks of its countdowns.
class Counter : public engine::Behaviour {
public:
    void OnEnd(const std::any&) { ++ended; }
    void OnSecond(float) { ++seconds; }

    long ended = 0;
    long seconds = 0;
};

// Starts the next countdown whenever one ends, as cooldowns and think loops do; the parameter is
// the period.
class Churner : public Counter {
public:
    void OnEndRestart(const std::any& param) {
        OnEnd(param);
        helper->Regist(std::any_cast<float>(param), Framework::Bind<&Churner::OnEndRestart>(this), param, 1,
                       Framework::Bind<&Counter::OnSecond>(this));
    }

    Framework::CountdownHelper* helper = nullptr;
};

class Listener : public engine::Behaviour {
public:
    void OnTick(float seconds, int players) { total += seconds + static_cast<float>(players); }

    float total = 0;
};

// The game fills the record pool with 200.
Framework::CountdownHelper* MakeHelper(int poolSize = 200) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    auto* helper = engine::GameObject::Create("Main")->AddComponent<Framework::CountdownHelper>();
    helper->Init(poolSize);
    return helper;
}

// Advances the countdowns a simulated minute so every record, list and pool has reached its size.
void WarmUp(Framework::CountdownHelper* helper) {
    engine::Runtime::Get().Frame(kFrame);
    for (int i = 0; i < kWarmUpPasses; ++i) {
        helper->Update();
    }
}

void ReportPasses(benchmark::State& state, long allocationsBefore) {
    const double passes = static_cast<double>(state.iterations());
    state.counters["allocs_per_pass"] = static_cast<double>(allocations.load() - allocationsBefore) / passes;
    state.SetItemsProcessed(state.iterations() * kCountdowns);
}

// 10,000 endless countdowns of 0.5 to 5 s, half of them with a per-second callback.
void BM_CountdownPassEndless(benchmark::State& state) {
    auto* helper = MakeHelper();
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
    for (int i = 0; i < kCountdowns; ++i) {
        const float period = 0.5f + static_cast<float>(i % 10) * 0.5f;
        Framework::CountdownUpdateCallback perSecond;
        if (i % 2 == 0) {
            perSecond = Framework::Bind<&Counter::OnSecond>(counter);
        }
        helper->Regist(period, Framework::Bind<&Counter::OnEnd>(counter), {}, 1, perSecond, true);
    }
    WarmUp(helper);
    const long before = allocations.load();
    for (auto _ : state) {
        helper->Update();
    }
    ReportPasses(state, before);
}

// 10,000 countdowns of 1 to 5 s, each starting its successor when it ends: the pool, the pending lists
// and the live map all turn over every frame. About 70 end in each frame, well within the 200 records
// the pool keeps idle (a frame that ends more than that makes new records).
void BM_CountdownPassChurn(benchmark::State& state) {
    auto* helper = MakeHelper();
    auto* churner = engine::GameObject::Create("Churner")->AddComponent<Churner>();
    churner->helper = helper;
    for (int i = 0; i < kCountdowns; ++i) {
        const float period = 1.0f + 4.0f * static_cast<float>(i) / kCountdowns;
        // The first period is cut short by a different share for each, so countdowns of equal length
        // are out of step and the ends spread evenly over the frames.
        const float phase = static_cast<float>((i * 7919) % kCountdowns) / kCountdowns;
        helper->Regist(period * phase, Framework::Bind<&Churner::OnEndRestart>(churner), period, 1,
                       Framework::Bind<&Counter::OnSecond>(churner));
    }
    WarmUp(helper);
    const long before = allocations.load();
    for (auto _ : state) {
        helper->Update();
    }
    ReportPasses(state, before);
    state.counters["ended_per_pass"] =
        static_cast<double>(churner->ended) / static_cast<double>(kWarmUpPasses + state.iterations());
}

// One event with 100 listeners, triggered 10,000 times per iteration.
void BM_EventTrigger100Listeners(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    Framework::EventMgr bus;
    constexpr int kEvent = 6;
    constexpr int kTriggers = 10000;
    for (int i = 0; i < 100; ++i) {
        auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
        bus.RegisterAction(kEvent, Framework::Bind<&Listener::OnTick>(listener));
    }
    const long before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kTriggers; ++i) {
            bus.TriggerAction<float, int>(kEvent, 3.0f, i);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_trigger"] = static_cast<double>(allocations.load() - before) /
                                           static_cast<double>(state.iterations() * kTriggers);
    state.counters["per_trigger"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kTriggers),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CountdownPassEndless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountdownPassChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventTrigger100Listeners)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
