#!/usr/bin/env bash
# Checks that every include points down the layers, installs what is missing, then builds and runs every
# test twice: under AddressSanitizer and UndefinedBehaviorSanitizer, and optimised without them, so
# faults that only the optimiser or the allocator's reuse of memory bring out show too. Last, every
# reader of outside bytes is fuzzed for a short fixed time (FUZZ_SECONDS per harness, 20 by default).
# A pass that fails ends the run with its exit code, after a line naming the passes that did not run.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
# The layers first: an include that points up fails the run before anything builds.
"$root/scripts/check-layers.sh"
"$root/scripts/deps.sh"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

ctest_args=("$@")
# One test pass: configure the build folder with the given options, build everything, run every test.
test_pass() {
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DVUROVIR_TESTS=ON "$@" &&
        cmake --build "$build" &&
        ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
}

passes=("the sanitizer pass" "the optimised pass" "the fuzzing")
# Runs pass number $1 (the rest is its command); when it fails, says which passes are left undone.
run_pass() {
    local index=$1
    shift
    local rc=0
    "$@" || rc=$?
    if ((rc != 0)); then
        local skipped=("${passes[@]:index+1}")
        if ((${#skipped[@]})); then
            local list
            printf -v list '%s, ' "${skipped[@]}"
            echo "run-tests.sh: ${passes[index]} failed (exit code $rc); not run: ${list%, }" >&2
        else
            echo "run-tests.sh: ${passes[index]} failed (exit code $rc)" >&2
        fi
        exit "$rc"
    fi
}

run_pass 0 test_pass "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DVUROVIR_SANITIZE=ON
run_pass 1 test_pass "$root/build/release-tests" -DCMAKE_BUILD_TYPE=Release -DVUROVIR_SANITIZE=OFF
run_pass 2 "$root/fuzz/run.sh" "${FUZZ_SECONDS:-20}"
