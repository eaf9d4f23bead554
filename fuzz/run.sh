#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in build/fuzz and
# runs each for a short fixed time, several at once. Exits non-zero on any crash, leak, hang, memory
# blow-up or sanitizer report, naming the harness and where its reproducer is.
#   fuzz/run.sh [seconds per harness, default 20]
# CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs and how many harnesses run at once (6 by default);
# FUZZ_PARALLEL, when set, overrides the latter alone.
set -uo pipefail

seconds=${1:-20}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-6}
parallel=${FUZZ_PARALLEL:-$jobs}

"$root/scripts/deps.sh" || exit 1
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
    -DVUROVIR_FUZZ=ON -DVUROVIR_TESTS=OFF >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" || exit 1

corpus=$build/corpus
runs=$build/runs
rm -rf "$runs" "$corpus/generated"
mkdir -p "$runs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/bin/fuzz_seeds" "$build/bin/content" "$corpus/generated" || exit 1

harnesses=()
for program in "$build"/bin/fuzz_*; do
    name=${program##*/fuzz_}
    [[ $name == seeds ]] || harnesses+=("$name")
done

# One harness: its growing corpus first (new inputs land there), then the seeds, read only.
run_one() {
    local name=$1 dir=$runs/$1
    mkdir -p "$dir/tmp" "$corpus/$name"
    local seeds=()
    for seed in "$corpus/generated/$name" "$root/fuzz/seeds/$name" "$root/fuzz/$name/regressions"; do
        [[ -d $seed ]] && seeds+=("$seed")
    done
    (cd "$dir" && TMPDIR=$dir/tmp "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=25 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/" \
        "$corpus/$name" "${seeds[@]}" >"$dir/log" 2>&1)
    echo $? >"$dir/rc"
    rm -rf "$dir/tmp"
}

echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $parallel at a time"
running=0
for name in "${harnesses[@]}"; do
    run_one "$name" &
    if ((++running >= parallel)); then
        wait -n
        ((running--))
    fi
done
wait

failed=0
printf '\n%-22s %14s  %s\n' harness executions result
for name in "${harnesses[@]}"; do
    dir=$runs/$name
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    result=ok
    if [[ $(cat "$dir/rc") != 0 ]] || grep -qE '^==[0-9]+==ERROR|runtime error:' "$dir/log"; then
        result=FAILED
        failed=1
    fi
    printf '%-22s %14s  %s\n' "$name" "${executions:-?}" "$result"
done
for name in "${harnesses[@]}"; do
    dir=$runs/$name
    if [[ $(cat "$dir/rc") != 0 ]] || grep -qE '^==[0-9]+==ERROR|runtime error:' "$dir/log"; then
        echo
        echo "== $name failed; log: $dir/log"
        grep -m3 -E 'ERROR:|runtime error:|SUMMARY:|Timeout|out-of-memory' "$dir/log"
        for artifact in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*; do
            [[ -e $artifact ]] && echo "   reproducer: $artifact (replay: $build/bin/fuzz_$name $artifact)"
        done
    fi
done
exit $failed
