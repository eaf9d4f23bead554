#include "bench/support/AllocationOrigins.h"
#include "bench/support/ShippedBattle.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A frame of the shipped game's first battle once every fighter fights, headless (argument 0) or in its
// window (argument 1; Mesa's software renderer under Xvfb, skipped without a display). Each frame's
// allocations are counted at malloc from one frame to the next (in a window, from one buffer swap to
// the next) and sorted by where they come from (bench::AllocationOrigins): the game's own, and the GL
// driver's and the window system's. Reports both per frame, the game's own in the median frame and
// how many frames made any. A fight's events (an effect or sound started, a prefab used for the first
// time, a weapon taken) allocate in the frames they happen, so it fails only when the median frame,
// the steady one, allocates.
void BM_ShippedBattleFrame(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    bench::ShippedBattle battle("frame-alloc", windowed);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    std::vector<std::uint64_t> ownPerFrame;
    ownPerFrame.reserve(static_cast<size_t>(state.max_iterations));
    bench::AllocationOrigins origins;
    for (auto _ : state) {
        const std::uint64_t before = origins.own();
        battle.Frame();
        ownPerFrame.push_back(origins.own() - before);
    }
    const double own = static_cast<double>(origins.own()) / static_cast<double>(state.iterations());
    const double foreign = static_cast<double>(origins.foreign()) / static_cast<double>(state.iterations());
    const bool stillFighting = bench::ShippedBattle::Fighting();
    const auto allocating =
        std::count_if(ownPerFrame.begin(), ownPerFrame.end(), [](std::uint64_t count) { return count != 0; });
    const auto middle = ownPerFrame.begin() + static_cast<std::ptrdiff_t>(ownPerFrame.size() / 2);
    std::nth_element(ownPerFrame.begin(), middle, ownPerFrame.end());
    const std::uint64_t median = *middle;
    state.counters["own_allocs_per_frame"] = own;
    state.counters["own_allocs_median_frame"] = static_cast<double>(median);
    state.counters["frames_with_own_allocs"] = static_cast<double>(allocating);
    state.counters["driver_allocs_per_frame"] = foreign;
    if (!stillFighting) {
        state.SkipWithError("the battle ended while it was measured");
    } else if (median != 0) {
        // An error hides the counters, so the message carries them.
        const std::string message = std::string("a steady battle frame allocates: ") + std::to_string(median) +
                                    " of the game's own in the median frame, " + std::to_string(own) +
                                    " a frame, " + std::to_string(allocating) + " frames of " +
                                    std::to_string(ownPerFrame.size()) + " with any; " +
                                    std::to_string(foreign) + " of the driver's a frame";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_ShippedBattleFrame)->ArgName("windowed")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
