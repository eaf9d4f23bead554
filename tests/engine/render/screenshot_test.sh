#!/usr/bin/env bash
# Runs a program windowed under Xvfb with Mesa's software OpenGL, has it save pictures of what it drew
# and checks them with a Python check beside this script:
#   screenshot_test.sh launch GAME             the game's start scene, saved by the game at exit
#   screenshot_test.sh gtest PROGRAM FILTER CHECK
#                                              GoogleTest cases that save into $VUROVIR_SCREENSHOT_DIR
# Exits 77 (skipped) when Xvfb is missing. Each run starts its own X server on a display number the
# server picks itself, so any number of these checks can run at once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mode="$1"
shift
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipping the windowed screenshot test (scripts/deps.sh installs it)"
    exit 77
fi
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# Leaks inside the system's X and GL libraries are not the game's.
export ASAN_OPTIONS=detect_leaks=0
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The checks share one reader; no compiled copy of it is left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
# xvfb-run -a guesses a free display number and races with other runs; -displayfd has the server
# take a free one and write it once it accepts connections. Without -noreset the server resets as a
# program's last window closes and refuses the next window the same program opens.
windowed() {
    Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local waited=0
    until [[ -s "$work/display" ]]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || ((waited >= 300)); then
            echo "Xvfb did not start:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    DISPLAY=":$(head -n 1 "$work/display")" "$@"
}
case "$mode" in
launch)
    windowed "$1" --frames 20 --data-dir "$work/data" --screenshot "$work/shot.png"
    python3 "$here/check_launch.py" "$work/shot.png"
    ;;
gtest)
    mkdir "$work/shots"
    VUROVIR_SCREENSHOT_DIR="$work/shots" windowed "$1" --gtest_filter="$2"
    python3 "$here/$3" "$work/shots"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
