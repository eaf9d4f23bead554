#pragma once

#include "bench/support/DirectWorld.h"

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

// The per-frame cost of the measured frames as a counter in microseconds.
inline void ReportPerFrame(benchmark::State& state, double frames) {
    state.counters["per_frame_us"] = benchmark::Counter(
        frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Steps the physics world's bodies and joints as they stand on Bullet directly, that many fixed steps,
// timing only the steps. Called with the timing paused; leaves it running. Returns the body count.
inline int StepDirectly(benchmark::State& state, int frames, float step) {
    auto direct = std::make_unique<DirectWorld>(engine::PhysicsWorld::Get().native());
    const int bodies = direct->BodyCount();
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) {
        direct->Step(step);
    }
    state.PauseTiming();
    direct.reset();
    state.ResumeTiming();
    return bodies;
}

} // namespace bench
