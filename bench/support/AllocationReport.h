#pragma once
// A benchmark's allocations as a counter. It brings in the counting allocator, so like that it goes in
// exactly one source file of a benchmark program.

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <string>

namespace bench {

// Reports what the scope counted, per iteration, as the counter "allocs_per_frame", and fails the
// benchmark with the fault's text if there was anything.
inline void ReportAllocations(benchmark::State& state, const AllocationScope& allocations,
                              const char* fault) {
    const double perIteration =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perIteration;
    if (perIteration != 0) {
        // An error hides the counters, so the message carries the count.
        const std::string message = std::string(fault) + " (" + std::to_string(perIteration) + " per frame)";
        state.SkipWithError(message.c_str());
    }
}

} // namespace bench
