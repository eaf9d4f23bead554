#pragma once

#include "bench/support/Circling.h"
#include "bench/support/FighterRows.h"
#include "bench/support/RawRagdolls.h"
#include "bench/support/ThreadClock.h"

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// What a run of fighters on Bullet alone measured.
struct RawRun {
    double seconds = 0; // the measured steps together, in the thread's processor time
    int bodies = 0;
    float lowestRoot = 0;
    int pairs = 0;
    int points = 0;
};

// Fighters of the given template sources, one each, on Bullet alone at the rows' places; walking, each
// turns its circle at the fighter template's ground speed. Times that many steps after the warm-up;
// none when a template cannot be read.
inline std::optional<RawRun> RunRawFighters(const std::vector<std::string>& templates, bool walking,
                                            int warmUpSteps, int steps, float step) {
    std::map<std::string, std::vector<RawRagdolls::Bone>> read;
    RawRagdolls raw(kPlatformSide);
    const int count = static_cast<int>(templates.size());
    for (int i = 0; i < count; ++i) {
        const std::string& file = templates[static_cast<size_t>(i)];
        auto found = read.find(file);
        if (found == read.end()) {
            std::string error;
            found = read.emplace(file, RawRagdolls::ReadTemplate(file, error)).first;
        }
        if (found->second.empty()) {
            return std::nullopt;
        }
        raw.Add(found->second, FighterPlace(i, count), step);
    }
    int taken = 0;
    auto advance = [&]() {
        if (walking) {
            raw.Walk([taken, step](size_t i) { return CirclingDirection(i, taken, step); }, kFighterWalkSpeed,
                     step);
        }
        raw.Step(step);
        ++taken;
    };
    for (int i = 0; i < warmUpSteps; ++i) {
        advance();
    }
    const double start = ThreadSeconds();
    for (int i = 0; i < steps; ++i) {
        advance();
    }
    RawRun run;
    run.seconds = ThreadSeconds() - start;
    run.bodies = raw.BodyCount();
    run.lowestRoot = raw.LowestRoot();
    run.pairs = raw.Pairs();
    run.points = raw.ContactPoints();
    return run;
}

// The per-frame cost of the measured frames as a counter in microseconds.
inline void ReportPerFrame(benchmark::State& state, double frames) {
    state.counters["per_frame_us"] = benchmark::Counter(
        frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// A benchmark of the fighters walking on Bullet alone, that many steps an iteration, for a benchmark
// that uses manual time: the counters give the step and the bodies. False (and the benchmark skipped)
// when a template cannot be read.
inline bool TimeRawFighters(benchmark::State& state, const std::vector<std::string>& templates,
                            int warmUpSteps, int steps, float step) {
    int bodies = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::optional<RawRun> run = RunRawFighters(templates, true, warmUpSteps, steps, step);
        if (!run) {
            state.SkipWithError("a fighter template could not be read from the source tree");
            return false;
        }
        state.SetIterationTime(run->seconds);
        seconds += run->seconds;
        bodies = run->bodies;
    }
    state.counters["per_frame_us"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * steps);
    state.counters["bodies"] = bodies;
    return true;
}

// That many fighters of the shipped fighter template.
inline std::vector<std::string> FighterTemplates(int count) {
    return std::vector<std::string>(static_cast<size_t>(count), kFighterTemplateFile);
}

} // namespace bench
