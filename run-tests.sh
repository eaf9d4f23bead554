#!/usr/bin/env bash
# Checks that every include points down the layers, installs what is missing, then builds and runs every
# test twice: under AddressSanitizer and UndefinedBehaviorSanitizer, and optimised without them, so
# faults that only the optimiser or the allocator's reuse of memory bring out show too. Last, every
# reader of outside bytes is fuzzed for a short fixed time (FUZZ_SECONDS per harness, 20 by default).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
# The layers first: an include that points up fails the run before anything builds.
"$root/scripts/check-layers.sh"
"$root/scripts/deps.sh"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

ctest_args=("$@")
# One pass: configure the build folder with the given options, build everything, run every test.
run_pass() {
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DVUROVIR_TESTS=ON "$@"
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
}

run_pass "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DVUROVIR_SANITIZE=ON
run_pass "$root/build/release-tests" -DCMAKE_BUILD_TYPE=Release -DVUROVIR_SANITIZE=OFF
"$root/fuzz/run.sh" "${FUZZ_SECONDS:-20}"
